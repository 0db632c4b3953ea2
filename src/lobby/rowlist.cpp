/*
 * Implements the fixed-row list. TRowList creates R hidden TListRow children numbered 1 to R and
 * maps row n to entry scrollPosition() + n - 1. setEntryCount stores the count and scroll range,
 * then redraw hides every row and lets the owner's fill function fill and show each row that has
 * an entry. Rows paint their stripe and report left clicks by number, and the list turns a click
 * into an entry index for rowClicked.
 */
#include "lobby/rowlist.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace kf {

namespace {
// The width taken from the rows when the list has a scroll bar.
constexpr int kScrollBarWidth = 14;
}

TListRow::TListRow(int number, QWidget* parent) : QWidget(parent), number_(number) {
    setFixedHeight(kHeight);
}

TStripe TListRow::stripe() const {
    if (hovered_) return TStripe::hover;
    // Row 1 gets the odd stripe, row 2 the even one, and so on down the list.
    return number_ % 2 == 1 ? TStripe::odd : TStripe::even;
}

void TListRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& image = separatorImage(stripe());
    if (!image.isNull()) {
        p.drawTiledPixmap(rect(), image);
        return;
    }
    // No stripe images: keep the rows apart with the palette.
    const QPalette& pal = palette();
    // The palette stands in for the three stripes: highlight for hover, base for odd rows,
    // alternateBase for even rows.
    p.fillRect(rect(), hovered_ ? pal.highlight() : number_ % 2 == 1 ? pal.base() : pal.alternateBase());
}

void TListRow::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QWidget::enterEvent(event);
}

void TListRow::leaveEvent(QEvent* event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}

// A hidden row is under no pointer; showing it under the pointer brings a new enter.
void TListRow::hideEvent(QHideEvent* event) {
    setHovered(false);
    QWidget::hideEvent(event);
}

void TListRow::mousePressEvent(QMouseEvent* event) {
    // Only the left button emits. The event goes on to the base class in every case.
    if (event->button() == Qt::LeftButton) emit clicked(number_);
    QWidget::mousePressEvent(event);
}

void TListRow::setHovered(bool on) {
    // Repaints only on a real change, so repeated enters or leaves cost nothing.
    if (hovered_ == on) return;
    hovered_ = on;
    update();
}

TRowList::TRowList(int rows, TScroll scroll, QWidget* parent) : QWidget(parent) {
    for (int n = 1; n <= rows; ++n) {
        auto* r = new TListRow(n, this);
        r->hide();
        connect(r, &TListRow::clicked, this, [this](int number) {
            // Mapped at click time so the current scroll position counts. A hidden row gives -1
            // and emits nothing.
            const int entry = entryAt(number);
            if (entry >= 0) emit rowClicked(entry);
        });
        rows_.push_back(r);
    }
    if (scroll == TScroll::scrollBar) {
        scrollBar_ = new QScrollBar(Qt::Vertical, this);
        // The range stays 0 to 0 until setEntryCount learns how many entries there are.
        scrollBar_->setRange(0, 0);
        scrollBar_->hide();
        connect(scrollBar_, &QScrollBar::valueChanged, this, &TRowList::redraw);
    }
    resize(400, rows * TListRow::kHeight);
}

TListRow* TRowList::row(int number) const {
    if (number < 1 || number > rowCount()) return nullptr;
    // Row numbers are 1-based, so row n is vector index n - 1.
    return rows_[static_cast<std::size_t>(number - 1)];
}

int TRowList::scrollPosition() const { return scrollBar_ ? scrollBar_->value() : 0; }

void TRowList::setEntryCount(int count) {
    // A negative count is treated as an empty list.
    count_ = std::max(0, count);
    if (scrollBar_) {
        const QSignalBlocker quiet(scrollBar_);  // one redraw below, not two
        const bool needed = count_ > rowCount();
        // For 25 entries in 10 rows the range is 0 to 15, and position 15 shows entries 15 to 24.
        // The bar keeps its value inside the new range.
        scrollBar_->setRange(0, needed ? count_ - rowCount() : 0);
        scrollBar_->setVisible(needed);
    }
    redraw();
}

int TRowList::entryAt(int number) const {
    const TListRow* r = row(number);
    if (!r || r->isHidden()) return -1;
    // At scroll position 5, row 3 shows entry 5 + 3 - 1 = 7.
    return scrollPosition() + number - 1;
}

void TRowList::redraw() {
    // Everything is hidden first, so rows past the last entry, or rows the fill function refuses,
    // stay hidden.
    for (TListRow* r : rows_) r->hide();
    const int first = scrollPosition();
    for (TListRow* r : rows_) {
        const int entry = first + r->number() - 1;
        // Entries rise with the row number, so once one row is past count_ all the rows below it
        // are too.
        if (entry >= count_) break;
        // With no fill function set, no row is shown.
        if (fill_ && fill_(*r, entry)) r->show();
    }
}

void TRowList::resizeEvent(QResizeEvent*) { layoutRows(); }

void TRowList::layoutRows() {
    const int rowWidth = scrollBar_ ? width() - kScrollBarWidth : width();
    for (TListRow* r : rows_) r->setGeometry(0, (r->number() - 1) * TListRow::kHeight, rowWidth, TListRow::kHeight);
    // The bar spans the rows' total height, not the widget's, at the right of the rows.
    if (scrollBar_) scrollBar_->setGeometry(rowWidth, 0, kScrollBarWidth, rowCount() * TListRow::kHeight);
}

void TRowList::wheelEvent(QWheelEvent* event) {
    if (scrollBar_ && scrollBar_->isVisible()) {
        // One wheel notch is 120 units, and scrolling up lowers the position to show earlier
        // entries. A delta under 120 gives 0 steps and does not move the list.
        const int steps = event->angleDelta().y() / 120;
        scrollBar_->setValue(scrollBar_->value() - steps);
        event->accept();
        return;
    }
    // With no visible bar the event goes to QWidget, which ignores it, so a parent can handle the
    // wheel.
    QWidget::wheelEvent(event);
}

}  // namespace kf
