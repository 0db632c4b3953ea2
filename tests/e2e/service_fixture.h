#pragma once
// What the end-to-end tests of the lobby share: the test program's
// application, a lobby client of this process pointed at the real
// kickfield-service on the loopback, and the way a user enters the lobby
// through its login page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>

#include "app/lobbyclient.h"
#include "config/settingsstore.h"
#include "core/log.h"
#include "core/owndata.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "lobby/sessiondialogs.h"
#include "modals.h"
#include "render/assets.h"
#include "service_process.h"

namespace kf::e2e {

// Made on first use and never destroyed: widgets' statics may outlive main.
// Hiding the lobby for the match window must not end the program.
inline QApplication& lobbyApplication() {
    static int argc = 1;
    static char name[] = "lobby_e2e";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    return *app;
}

// A client whose working folder has no markers, talking to the service at port.
inline TLobbyOptions lobbyOptions(const QString& workDir, std::uint16_t port) {
    TLobbyOptions o;
    o.workDir = workDir;
    o.host = QStringLiteral("127.0.0.1");
    o.port = port;
    return o;
}

// A process with a lobby and no match window has no assets to load: its
// first greeting marks them loaded, as the loaders would once done.
struct TLobbyOnlyAssets final : TAssetLoading {
    void startAssetLoading() override { kf::markAllAssetsLoaded(); }
    void markAllAssetsLoaded() override { kf::markAllAssetsLoaded(); }
};

inline TLobbyOnlyAssets& lobbyOnlyAssets() {
    static TLobbyOnlyAssets assets;
    return assets;
}

// A shown lobby without a match window.
inline std::unique_ptr<TLobbyClient> showLobbyOnly(const TLobbyOptions& o) {
    auto client = std::make_unique<TLobbyClient>(o, lobbyOnlyAssets());
    client->show();
    return client;
}

// Waits for the login page, then registers (with an address made from the
// name) or logs in as name with the password "secret", declining the team
// offer a registration brings, and waits for the start screen.
inline void enterAs(TForm1& form, test::TModals& modals, const QString& name, bool registering) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.currentPage() == lobbyPage::login; }, 15000));
    TLoginPage& login = *form.loginPage();
    login.userName->setText(name);
    login.password->setText("secret");
    login.email->setText(registering ? QStringLiteral("%1@example.com").arg(name).toLower() : QString());
    modals.plan([](QWidget* d) { static_cast<TTeamOfferDialog*>(d)->noThanks->click(); });
    (registering ? login.registerButton : login.login)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.currentPage() == lobbyPage::startScreen; }, 15000));
}

// A test with the real service in a data folder of its own, a lobby client
// of this process with a configuration and working folder of its own, and
// the answered dialogs. The service is made, not started: each test starts
// it as it needs.
class ServiceClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(serviceDir.isValid() && configDir.isValid() && workDir.isValid());
        setConfigDir(configDir.path());
        service = std::make_unique<TServiceProcess>(serviceDir.path());
    }
    void TearDown() override {
        client.reset();
        service->stop();
        setConfigDir({});
        ownData = TOwnData{};
    }
    // A fresh start of the lobby with these options (the previous one closed).
    TLobbyClient& startWith(const TLobbyOptions& o) {
        client.reset();
        ownData = TOwnData{};
        clearLog();
        client = showLobbyOnly(o);
        return *client;
    }

    TForm1& form() { return client->form(); }
    TLoginPage& login() { return *form().loginPage(); }
    bool waitPage(int page, int ms = 15000) {
        return QTest::qWaitFor([&] { return form().currentPage() == page; }, ms);
    }

    QApplication& app_ = lobbyApplication();  // before the members that need it
    QTemporaryDir serviceDir, configDir, workDir;
    std::unique_ptr<TServiceProcess> service;
    std::unique_ptr<TLobbyClient> client;
    test::TModals modals;
};

}  // namespace kf::e2e
