// The start screen filled from the login answer's nation counts.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "config/settings.h"
#include "core/countries.h"
#include "lobby/lobbywindow.h"
#include "lobby/rowlist.h"
#include "lobby/startpage.h"
#include "lobbyactions.h"
#include "lobbytestapp.h"

using namespace kf;

namespace {

// Finds a row's cell by its object name, such as "code", "count", "flag" or "caption"; rows are
// numbered from 1.
QLabel* cell(TRowList* list, int row, const char* name) {
    return list->row(row)->findChild<QLabel*>(QLatin1String(name));
}

// Crops the flag's rectangle from the flag sheet; the width and height are right minus left and
// bottom minus top. Both sides are converted to ARGB32 so the comparison does not depend on pixel
// format.
QImage flagFromSheet(int index) {
    const QImage sheet(dataDir() + "/textures/2d/flags.png");
    const TRect c = flagCell(index);
    return sheet.copy(c.left, c.top, c.right - c.left, c.bottom - c.top).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// Row r shows slot r-1. The nations are slot*11, from 0 to 209, and the counts are 1000 - 37*slot,
// so row 20 shows nation 209 with 1000 - 703 = 297 players.
TEST(StartPage, TwentyNationRowsAndTheTotals) {
    lobbyTestApp();
    TStartPage page;
    TNationCounts c;
    c.totalPlayers = 48213;
    c.totalTeams = 1517;
    for (int i = 0; i < TNationCounts::kNations; ++i) {
        c.nations[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 11);  // 0, 11, ... 209
        c.players[static_cast<std::size_t>(i)] = 1000 - i * 37;
    }
    page.fill(c);

    for (int row = 1; row <= TNationCounts::kNations; ++row) {
        const int nation = (row - 1) * 11;
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_FALSE(page.nations()->row(row)->isHidden());
        EXPECT_EQ(cell(page.nations(), row, "code")->text().toStdString(), countryCode(nation));
        EXPECT_EQ(cell(page.nations(), row, "count")->text(), QString::number(1000 - (row - 1) * 37));
        QLabel* flag = cell(page.nations(), row, "flag");
        EXPECT_FALSE(flag->isHidden());
        EXPECT_EQ(flag->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), flagFromSheet(nation));
    }
    // Nation 0 is "GBR" and nation 11 is "SUI", so rows 1 and 2 pin two known table entries.
    EXPECT_EQ(cell(page.nations(), 1, "code")->text(), "GBR");
    EXPECT_EQ(cell(page.nations(), 2, "code")->text(), "SUI");
    EXPECT_EQ(cell(page.totals(), 1, "caption")->text(), "Total players");
    EXPECT_EQ(cell(page.totals(), 1, "count")->text(), "48213");
    EXPECT_EQ(cell(page.totals(), 2, "caption")->text(), "Total teams");
    EXPECT_EQ(cell(page.totals(), 2, "count")->text(), "1517");
}

// Assigning {5, 6, 7} sets three counts and zeroes the rest, so row 4 and the rows after it have
// no players.
TEST(StartPage, NationWithoutCodeShowsOnlyItsCount) {
    lobbyTestApp();
    TStartPage page;
    TNationCounts c;
    c.nations[0] = 3;    // "SWE"
    c.nations[1] = 229;  // unused entry of the table
    c.nations[2] = 250;  // beyond the table
    c.players = {5, 6, 7};
    page.fill(c);
    EXPECT_TRUE(page.nations()->row(4)->isHidden()) << "no players, no row";
    EXPECT_EQ(cell(page.nations(), 1, "code")->text(), "SWE");
    for (int row : {2, 3}) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_FALSE(page.nations()->row(row)->isHidden());
        EXPECT_TRUE(cell(page.nations(), row, "code")->isHidden());
        EXPECT_TRUE(cell(page.nations(), row, "flag")->isHidden());
        // Rows 2 and 3 show slots 1 and 2, whose counts 6 and 7 equal row + 4.
        EXPECT_EQ(cell(page.nations(), row, "count")->text(), QString::number(row + 4));
    }
    // A later answer replaces everything, the hidden cells included.
    c.nations[1] = 12;
    // Nation 12 has a code, so filling again must show the code and flag cells that the earlier
    // fill hid.
    page.fill(c);
    EXPECT_EQ(cell(page.nations(), 2, "code")->text(), "FRA");
    EXPECT_FALSE(cell(page.nations(), 2, "code")->isHidden());
    EXPECT_FALSE(cell(page.nations(), 2, "flag")->isHidden());
}

TEST(StartPage, TheWindowFillsItsStartScreen) {
    lobbyTestApp();
    settings.skin = QStringLiteral("KF");
    test::TRecordedActions actions;
    TForm1 w(actions);
    TNationCounts c;
    c.totalTeams = 9;
    c.nations[19] = 17;
    c.players[19] = 44;
    // The window passes the counts on to its start page. Slot 19 lands in row 20, and the team
    // total in the second totals row.
    w.fillStartScreen(c);
    EXPECT_EQ(cell(w.startPage()->nations(), 20, "code")->text(), "ARG");
    EXPECT_EQ(cell(w.startPage()->nations(), 20, "count")->text(), "44");
    EXPECT_EQ(cell(w.startPage()->totals(), 2, "count")->text(), "9");
}

// Fewer than twenty nations with players: the free slots come as zero counts
// of nation 0 and are left empty rather than shown as "GBR 0".
TEST(StartPage, SlotsWithoutPlayersStayEmpty) {
    // Slot 1 is nation 0 with 2 players and is shown, so a zero count hides a row, not the nation
    // index 0; rows 3 to 20 have zero counts.
    lobbyTestApp();
    TStartPage page;
    TNationCounts c;
    c.nations[0] = 12;
    c.players[0] = 3;
    c.nations[1] = 0;
    c.players[1] = 2;  // the United Kingdom with players is shown
    page.fill(c);
    EXPECT_EQ(cell(page.nations(), 1, "code")->text(), "FRA");
    EXPECT_EQ(cell(page.nations(), 2, "code")->text(), "GBR");
    for (int row = 3; row <= TNationCounts::kNations; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_TRUE(page.nations()->row(row)->isHidden());
    }
}
