/*
 * Builds the start page from two TRowLists, twenty nation rows and two total rows. Each row's cell
 * labels are created once and are found again by object name whenever the list's fill callback
 * runs. fill() copies the counts into counts_ and then hands each list its entry count. The
 * callbacks read counts_, so a callback returns to the latest counts. The nation callback returns
 * false to leave a row empty.
 */
#include "lobby/startpage.h"

#include <QLabel>

#include "core/countries.h"
#include "core/cp1252.h"
#include "lobby/lobbyimages.h"
#include "lobby/rowlist.h"

namespace kf {

namespace {

constexpr int kListLeft = 24;
constexpr int kListTop = 44;
// The welcome panel starts 40 pixels past the list, at x 324.
constexpr int kListWidth = 260;

QLabel* cell(TListRow* row, const char* name, int left, int width, Qt::Alignment align) {
    auto* label = new QLabel(row);
    label->setObjectName(QLatin1String(name));
    // Each label is as tall as the row. Vertical centring is added to the caller's horizontal
    // alignment.
    label->setGeometry(left, 0, width, TListRow::kHeight);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// The lookup relies on the names given in cell().
QLabel* cellOf(TListRow& row, const char* name) { return row.findChild<QLabel*>(QLatin1String(name)); }

void addNationCells(TRowList* list) {
    // Rows are numbered from 1 to rowCount().
    for (int n = 1; n <= list->rowCount(); ++n) {
        TListRow* row = list->row(n);
        QLabel* flag = cell(row, "flag", 10, kFlagWidth, Qt::AlignLeft);
        // The flag is then given its own size and centred vertically: (kHeight - kFlagHeight) / 2
        // from the top.
        flag->setGeometry(10, (TListRow::kHeight - kFlagHeight) / 2, kFlagWidth, kFlagHeight);
        cell(row, "code", 36, 60, Qt::AlignLeft);
        // The count spans x 150..250 (260 - 110), right-aligned, so the numbers line up at the
        // list's right side.
        cell(row, "count", kListWidth - 110, 100, Qt::AlignRight);
    }
}

const char* const kWelcome =
    "<p><b>Play</b> takes you to the tutorial, free practice, the public training servers "
    "and the challenge matches between teams.</p>"
    "<p>No team yet? <b>Team</b> lets you create one, or ask a team's master for an invitation "
    "and accept it on your <b>User</b> page.</p>"
    "<p>The chat below reaches a user, a team or your own team: choose the kind, type the name "
    "and the message, and press Enter. <b>Public chat</b> is open to everybody.</p>";

void addWelcome(QWidget* page) {
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(kListLeft + kListWidth + 40, kListTop, 420, 166);
    addHeading(panel, QStringLiteral("Welcome to Kickfield"), "subpageTitle", QPoint(12, 8));
    auto* text = new QLabel(QString::fromLatin1(kWelcome), panel);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setGeometry(12, 34, 396, 124);
}

void addTotalCells(TRowList* list) {
    for (int n = 1; n <= list->rowCount(); ++n) {
        cell(list->row(n), "caption", 10, 140, Qt::AlignLeft);
        cell(list->row(n), "count", kListWidth - 110, 100, Qt::AlignRight);
    }
}

}  // namespace

TStartPage::TStartPage(QWidget* parent) : TLobbyPage(QStringLiteral("Players from nations"), parent) {
    nations_ = new TRowList(TNationCounts::kNations, TRowList::TScroll::none, this);
    // The list is exactly twenty rows tall and does not scroll.
    nations_->setGeometry(kListLeft, kListTop, kListWidth, TNationCounts::kNations * TListRow::kHeight);
    addNationCells(nations_);
    nations_->setFill([this](TListRow& row, int entry) {
        // A service that knows fewer than twenty nations sends zero counts in
        // the free slots (nation index 0 among them): a nation without players
        // is no top nation, so those rows stay empty.
        if (counts_.players[static_cast<std::size_t>(entry)] <= 0) return false;
        // `entry` indexes both arrays: the count and the country index of the same nation.
        const int nation = counts_.nations[static_cast<std::size_t>(entry)];
        const QString code = QString::fromStdString(cp1252ToUtf8(countryCode(nation)));
        // Without a code, no flag is looked up.
        const QPixmap flag = code.isEmpty() ? QPixmap() : flagPixmap(nation);
        cellOf(row, "code")->setText(code);
        cellOf(row, "code")->setVisible(!code.isEmpty());
        cellOf(row, "flag")->setPixmap(flag);
        // The flag is hidden both for an empty code and for a pixmap that flagPixmap returns null.
        cellOf(row, "flag")->setVisible(!flag.isNull());
        cellOf(row, "count")->setText(QString::number(counts_.players[static_cast<std::size_t>(entry)]));
        return true;
    });

    totals_ = new TRowList(2, TRowList::TScroll::none, this);
    // The totals sit 10 pixels below the nation list.
    totals_->setGeometry(kListLeft, kListTop + nations_->height() + 10, kListWidth, 2 * TListRow::kHeight);
    addTotalCells(totals_);
    addWelcome(this);
    totals_->setFill([this](TListRow& row, int entry) {
        // Entry 0 is the players total and entry 1 the teams total.
        const bool players = entry == 0;
        cellOf(row, "caption")->setText(players ? QStringLiteral("Total players") : QStringLiteral("Total teams"));
        cellOf(row, "count")->setText(QString::number(players ? counts_.totalPlayers : counts_.totalTeams));
        return true;
    });
}

void TStartPage::fill(const TNationCounts& counts) {
    // The copy comes first, because both callbacks read counts_.
    counts_ = counts;
    nations_->setEntryCount(TNationCounts::kNations);
    totals_->setEntryCount(2);
}

}  // namespace kf
