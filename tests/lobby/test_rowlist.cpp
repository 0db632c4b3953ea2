// The row-list pattern: stripes by row number, the highlight under the
// pointer, the scroll-bar rule and which entry a row shows.

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "lobby/lobbyimages.h"
#include "lobby/rowlist.h"
#include "lobbytestapp.h"

using namespace kf;

namespace {

// A list of names shown in a label named "name" in every row, inside a
// shown window so that the pointer can move over it.
struct NameList {
    // Members are built in declaration order, so the application exists before the window widget
    // below is made.
    QApplication& app = lobbyTestApp();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The list is parented to the window, which deletes it when the window goes.
    TRowList* list;
    std::vector<std::string> names;

    NameList(int rows, TRowList::TScroll scroll) {
        // The window is 40 pixels taller than the rows, and the list starts at y 10. That leaves a
        // 30-pixel strip below the list for moving the pointer off it.
        window->resize(420, rows * TListRow::kHeight + 40);
        list = new TRowList(rows, scroll, window.get());
        list->setGeometry(10, 10, 400, rows * TListRow::kHeight);
        // Rows are numbered from 1. Each row gets a "name" label that the fill writes to.
        for (int n = 1; n <= rows; ++n) {
            auto* name = new QLabel(list->row(n));
            name->setObjectName("name");
            name->setGeometry(60, 0, 120, TListRow::kHeight);
        }
        // The fill shows names[entry], and it returns false for an empty name, which leaves that
        // row hidden.
        list->setFill([this](TListRow& row, int entry) {
            const std::string& n = names[static_cast<std::size_t>(entry)];
            row.findChild<QLabel*>("name")->setText(QString::fromStdString(n));
            return !n.empty();
        });
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void setNames(int count) {
        names.clear();
        for (int i = 0; i < count; ++i) names.push_back("player " + std::to_string(i));
        list->setEntryCount(count);
    }
    std::string shown(int row) const {
        return list->row(row)->findChild<QLabel*>("name")->text().toStdString();
    }
    // The colour the row paints at its left edge, where no cell covers it.
    QRgb paintedColour(int row) const {
        return list->row(row)->grab().toImage().pixel(2, TListRow::kHeight / 2);
    }
};

// The separator image is sampled at the same point as paintedColour, so the two colours can be
// compared directly.
QRgb stripeColour(TStripe s) { return separatorImage(s).toImage().pixel(2, TListRow::kHeight / 2); }

}  // namespace

// Odd row numbers take the odd stripe and even numbers the even stripe, both in the row's state
// and in the colour it paints.
TEST(RowList, StripesAlternateFromRowOne) {
    NameList l(6, TRowList::TScroll::none);
    l.setNames(6);
    ASSERT_NE(stripeColour(TStripe::odd), stripeColour(TStripe::even)) << "the generated stripes must differ";
    for (int n = 1; n <= 6; ++n) {
        const TStripe want = n % 2 == 1 ? TStripe::odd : TStripe::even;
        EXPECT_EQ(l.list->row(n)->stripe(), want) << "row " << n;
        EXPECT_EQ(l.paintedColour(n), stripeColour(want)) << "row " << n;
    }
}

// The pointer over a cell label highlights its row, while the rows either side keep their own
// stripes.
TEST(RowList, PointerOverAnyCellHighlightsOnlyItsRow) {
    NameList l(10, TRowList::TScroll::none);
    l.setNames(10);
    QLabel* name7 = l.list->row(7)->findChild<QLabel*>("name");
    QTest::mouseMove(name7, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(l.list->row(7)->stripe(), TStripe::hover);
    EXPECT_EQ(l.paintedColour(7), stripeColour(TStripe::hover));
    for (int n : {6, 8}) EXPECT_NE(l.list->row(n)->stripe(), TStripe::hover) << "row " << n;

    // Onto the bare stripe of the same row: still highlighted.
    QTest::mouseMove(l.list->row(7), QPoint(300, 8));
    QApplication::processEvents();
    EXPECT_EQ(l.list->row(7)->stripe(), TStripe::hover);

    // Onto row 8: row 7 goes back to its own stripe.
    QTest::mouseMove(l.list->row(8), QPoint(300, 8));
    QApplication::processEvents();
    EXPECT_EQ(l.list->row(7)->stripe(), TStripe::odd);
    EXPECT_EQ(l.paintedColour(7), stripeColour(TStripe::odd));
    EXPECT_EQ(l.list->row(8)->stripe(), TStripe::hover);

    // Off the list.
    QTest::mouseMove(l.window.get(), QPoint(5, l.window->height() - 5));
    QApplication::processEvents();
    EXPECT_EQ(l.list->row(8)->stripe(), TStripe::even);
}

// A scroll bar appears only when there are more entries than rows. Its maximum is entries minus
// rows, so 35 entries in 20 rows give 15, and the shown rows number the smaller of rows and
// entries.
TEST(RowList, ScrollBarOnlyWhenEntriesDoNotFit) {
    struct Case {
        int rows, entries;
        bool visible;
        int maximum, shownRows;
    } cases[] = {
        {23, 0, false, 0, 0},   {23, 5, false, 0, 5},   {23, 23, false, 0, 23},
        {23, 24, true, 1, 23},  {20, 35, true, 15, 20}, {10, 11, true, 1, 10},
    };
    for (const Case& c : cases) {
        NameList l(c.rows, TRowList::TScroll::scrollBar);
        l.setNames(c.entries);
        const std::string where = std::to_string(c.rows) + " rows, " + std::to_string(c.entries) + " entries";
        EXPECT_EQ(!l.list->scrollBar()->isHidden(), c.visible) << where;
        EXPECT_EQ(l.list->scrollBar()->minimum(), 0) << where;
        EXPECT_EQ(l.list->scrollBar()->maximum(), c.maximum) << where;
        int shown = 0;
        for (int n = 1; n <= c.rows; ++n) shown += l.list->row(n)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, c.shownRows) << where;
    }
}

TEST(RowList, ScrollingRedrawsFromThePosition) {
    NameList l(23, TRowList::TScroll::scrollBar);
    l.setNames(24);
    EXPECT_EQ(l.shown(1), "player 0");
    // At position 1 each row shows one entry further down. Row 1 shows entry 1 and row 23 shows
    // entry 23, and entryAt agrees with both.
    l.list->scrollBar()->setValue(1);
    EXPECT_EQ(l.shown(1), "player 1");
    EXPECT_EQ(l.shown(23), "player 23");
    EXPECT_EQ(l.list->entryAt(1), 1);
    EXPECT_EQ(l.list->entryAt(23), 23);

    // Fewer entries later: the position keeps within the new range.
    l.list->scrollBar()->setValue(1);
    // With 23 entries the range shrinks to 0, so the scroll bar hides and its value is pulled back
    // to 0.
    l.setNames(23);
    EXPECT_TRUE(l.list->scrollBar()->isHidden());
    EXPECT_EQ(l.list->scrollBar()->value(), 0);
    EXPECT_EQ(l.shown(1), "player 0");
}

// Without a scroll bar, 30 entries fill only the 20 rows with entries 0 to 19. Four entries hide
// rows 5 to 20.
TEST(RowList, FixedListShowsTheFirstRowsOnly) {
    NameList l(20, TRowList::TScroll::none);
    EXPECT_EQ(l.list->scrollBar(), nullptr);
    l.setNames(30);
    for (int n = 1; n <= 20; ++n) EXPECT_FALSE(l.list->row(n)->isHidden()) << n;
    EXPECT_EQ(l.shown(20), "player 19");
    l.setNames(4);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(l.list->row(n)->isHidden(), n > 4) << n;
}

// The rows whose names are empty stay hidden, as does row 5, which has no entry. entryAt returns
// -1 for every hidden row.
TEST(RowList, EmptyNamesLeaveTheirRowsHidden) {
    NameList l(5, TRowList::TScroll::none);
    l.names = {"a", "", "c", ""};
    l.list->setEntryCount(4);
    const bool hidden[] = {false, true, false, true, true};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(l.list->row(n)->isHidden(), hidden[n - 1]) << n;
        EXPECT_EQ(l.list->entryAt(n), hidden[n - 1] ? -1 : n - 1) << n;
    }
}

// Row n shows entry n - 1 plus the scroll position. At position 4, row 3 gives 2 + 4 = 6 in
// rowClicked.
TEST(RowList, ClickGivesTheEntryOfTheRow) {
    NameList l(23, TRowList::TScroll::scrollBar);
    l.setNames(30);
    l.list->scrollBar()->setValue(4);
    QSignalSpy spy(l.list, &TRowList::rowClicked);
    QTest::mouseClick(l.list->row(3)->findChild<QLabel*>("name"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 6);
}

TEST(RowList, WheelMovesTheScrollBar) {
    NameList l(10, TRowList::TScroll::scrollBar);
    l.setNames(15);
    // An angle delta of -240 is two downward wheel notches of 120 each.
    QWheelEvent down(QPointF(50, 50), l.list->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(l.list, &down);
    // The wheel moves one entry per notch here, so the list ends at position 2 and row 1 shows
    // entry 2.
    EXPECT_EQ(l.list->scrollBar()->value(), 2);
    EXPECT_EQ(l.shown(1), "player 2");
}
