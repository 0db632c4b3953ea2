// End-to-end: the lobby's "Tutorial" and "Free practice" enter the real match
// window, which refuses while the models load; leaving it shows the lobby
// again on the page it left. The service is real, the assets load for real
// after its greeting (GL: runs under Xvfb).

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/matchwindow.h"
#include "core/ingamedata.h"
#include "core/owndata.h"
#include "lobby/lobbywindow.h"
#include "lobby/playpage.h"
#include "lobby/topbar.h"
#include "lobby_match_fixture.h"
#include "match/tutorial.h"
#include "render/assets.h"

using namespace kf;

namespace {

using LobbyMatchE2E = e2e::LobbyWithMatch;

TEST_F(LobbyMatchE2E, PlayPageEntersTheMatchWindowAndLeavingShowsTheLobby) {
    TMyApp& match = *matchWindow;
    TForm1& form = lobby->form();

    // Before the greeting nothing is loaded: the match window refuses.
    form.playPage()->tutorial->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modals.seen.empty(); }));
    EXPECT_EQ(modals.seen.back(), QString::fromLatin1(kStillLoading.data(), qsizetype(kStillLoading.size())));
    EXPECT_FALSE(match.window()->isVisible());

    ASSERT_NO_FATAL_FAILURE(e2e::enterAs(form, modals, "Trainee", true));
    ASSERT_TRUE(QTest::qWaitFor([] { return assetsLoaded(); }, 120000));

    form.topBar()->play->click();
    form.playPage()->freePractice->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return match.window()->isVisible(); }));
    EXPECT_TRUE(ingamedata.practice);
    EXPECT_EQ(ownData.username, "Trainee");  // practice plays under the login name
    QTest::qWait(200);  // a few frames

    match.leaveMatch();
    EXPECT_FALSE(match.window()->isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.currentPage(), lobbyPage::play);

    form.playPage()->tutorial->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return match.window()->isVisible(); }));
    match.leaveMatch();
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
