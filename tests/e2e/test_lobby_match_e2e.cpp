// End-to-end: the lobby's "Tutorial" and "Free practice" enter the real match
// window, which refuses while the models load; leaving it shows the lobby
// again on the page it left. The service is real, the assets load for real
// after its greeting (GL: runs under Xvfb).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

#include "app/lobbyclient.h"
#include "app/matchwindow.h"
#include "config/settingsstore.h"
#include "core/ingamedata.h"
#include "core/owndata.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "lobby/playpage.h"
#include "lobby/sessiondialogs.h"
#include "lobby/topbar.h"
#include "match/tutorial.h"
#include "modals.h"
#include "render/assets.h"
#include "service_process.h"

using namespace kf;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "lobby_match_e2e";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    return *app;
}

TEST(LobbyMatchE2E, PlayPageEntersTheMatchWindowAndLeavingShowsTheLobby) {
    QApplication& app = application();
    (void)app;
    QTemporaryDir serviceDir, configDir, workDir;
    setConfigDir(configDir.path());
    e2e::TServiceProcess service(serviceDir.path());
    ASSERT_TRUE(service.start());
    test::TModals modals;

    TLobbyOptions o;
    o.workDir = workDir.path();
    o.port = service.port();
    TLobbyClient lobby(o);
    TMyApp match;
    match.setWindowed(true);
    match.initialise();
    lobby.attachMatchWindow(match);
    lobby.show();
    TForm1& form = lobby.form();

    // Before the greeting nothing is loaded: the match window refuses.
    form.playPage()->tutorial->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modals.seen.empty(); }));
    EXPECT_EQ(modals.seen.back(), QString::fromLatin1(kStillLoading.data(), qsizetype(kStillLoading.size())));
    EXPECT_FALSE(match.window()->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return form.currentPage() == lobbyPage::login; }, 15000));
    form.loginPage()->userName->setText("Trainee");
    form.loginPage()->password->setText("secret");
    form.loginPage()->email->setText("trainee@example.com");
    modals.plan([](QWidget* d) { static_cast<TTeamOfferDialog*>(d)->noThanks->click(); });
    form.loginPage()->registerButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.currentPage() == lobbyPage::startScreen; }, 15000));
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

    waitForAssetLoaders();
    match.finalise();
    setConfigDir({});
}

}  // namespace
