// Photographs of the lobby window for looking at: the start screen in every
// generated skin, the play page, the version log and the login page, as PNG
// files in the build folder (lobby-shots/).

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTextBrowser>

#include "config/settings.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/lobbywindow.h"
#include "lobby/skins.h"
#include "lobbyshots.h"
#include "lobbyactions.h"
#include "lobbytestapp.h"

using namespace kf;
using test::shoot;

namespace {

// Builds counts for all twenty slots, each with a different nation index from the table, and
// player counts that fall slot by slot so every row shows: slot 0 gets 9000/1 + 7*20 = 9140, slot
// 19 gets 9000/20 + 7*1 = 457.
TNationCounts sampleCounts() {
    TNationCounts c;
    c.totalPlayers = 48213;
    c.totalTeams = 1517;
    const int nations[TNationCounts::kNations] = {3, 10, 12, 17, 4, 9, 14, 1, 19, 20, 21, 5, 11, 0, 7, 15, 8, 13, 16, 2};
    for (int i = 0; i < TNationCounts::kNations; ++i) {
        c.nations[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(nations[i]);
        c.players[static_cast<std::size_t>(i)] = 9000 / (i + 1) + 7 * (20 - i);
    }
    return c;
}

}  // namespace

// Each page is shown in the window before its shot is taken, and the start screen is filled and
// the chat bar given a line first, so the pictures show populated widgets.
TEST(LobbyScreenshots, PagesInBothSkins) {
    lobbyTestApp();
    settings.skin = QStringLiteral("KF");
    ownData.username = "Tester";
    test::TRecordedActions actions;
    TForm1 w(actions);
    w.show();
    w.showPage(lobbyPage::login);
    const QImage login = shoot(w, "login.png");
    // The shot is in device pixels, so its size is the window's fixed logical size times the
    // device pixel ratio, for example twice as wide and high at a ratio of 2.
    EXPECT_EQ(login.size(), TForm1::kSize * w.devicePixelRatio());

    w.showPage(lobbyPage::bars);
    w.chatBar()->chatBox->show();
    w.chatBar()->usersOnline->setText("Users online: 312");
    w.chatBar()->chatBox->append("<span style='color:#40aec5'>12:01:33 Tester -- hello everybody</span>");
    w.fillStartScreen(sampleCounts());
    w.showPage(lobbyPage::startScreen);

    // Stops the test here if a fatal assertion failed inside the helper, so no later shots are
    // taken after a broken skin run.
    ASSERT_NO_FATAL_FAILURE(test::shootEverySkin(w, "start"));

    // Applies KF explicitly, so the play and version log shots use it whichever skin the loop
    // applied last.
    applySkin("KF");
    w.showPage(lobbyPage::play);
    shoot(w, "play.png");
    w.showPage(lobbyPage::versionLog);
    shoot(w, "versionlog.png");
    applySkin("Night");
    w.showPage(lobbyPage::play);
    shoot(w, "play_Night.png");
}
