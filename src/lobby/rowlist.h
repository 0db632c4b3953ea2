#pragma once
// The lobby's list of fixed rows: each row is a 16-pixel stripe with the row's
// texts, flags and buttons on top. Odd rows show stripe 1, even rows stripe 2,
// and the row under the pointer stripe 3 (the pointer over any control of the
// row counts, since the controls are the row's children). A list either shows
// its first R entries or, with a scroll bar, R entries from the scroll
// position. Every list of the lobby is one of these; the owner says how a row
// is filled from an entry.

#include <QWidget>

#include <functional>
#include <vector>

#include "lobby/lobbyimages.h"

class QScrollBar;

namespace kf {

class TListRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 16;
    TListRow(int number, QWidget* parent);
    int number() const { return number_; }  // 1-based, from the top
    // The stripe drawn now.
    TStripe stripe() const;

signals:
    void clicked(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setHovered(bool on);
    int number_;
    bool hovered_ = false;
};

class TRowList : public QWidget {
    Q_OBJECT
public:
    enum class TScroll { none, scrollBar };
    // Fills `row` from entry `entry` (0-based, always < the entry count) and
    // says whether the row is shown: an entry whose name is empty is not.
    using TFill = std::function<bool(TListRow& row, int entry)>;

    TRowList(int rows, TScroll scroll, QWidget* parent = nullptr);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    TListRow* row(int number) const;  // 1 .. rowCount()
    QScrollBar* scrollBar() const { return scrollBar_; }
    void setFill(TFill fill) { fill_ = std::move(fill); }

    // The list now holds `count` entries: sets the scroll bar (visible with
    // maximum count - rows only when the entries do not fit; the position is
    // kept where it still fits) and redraws.
    void setEntryCount(int count);
    int entryCount() const { return count_; }
    // Entry behind row `number`: scroll position + number - 1, or -1 when the
    // row shows nothing.
    int entryAt(int number) const;
    // Hides every row, then fills and shows the rows that have an entry.
    void redraw();

signals:
    // A click on a shown row, with the entry it shows.
    void rowClicked(int entry);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int scrollPosition() const;
    void layoutRows();

    std::vector<TListRow*> rows_;
    QScrollBar* scrollBar_ = nullptr;
    TFill fill_;
    int count_ = 0;
};

}  // namespace kf
