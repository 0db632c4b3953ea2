#pragma once
// What the end-to-end tests of the master link share: a lobby client of this
// process with short keepalive and back-off times (players get the real
// ones), the real service on a port the tests keep across its restarts, the
// answered dialogs, and waits for what the player sees.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/lobbyclient.h"
#include "config/settingsstore.h"
#include "core/log.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/linkview.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "modals.h"
#include "service_fixture.h"
#include "view/viewswitches.h"

namespace kf::e2e {

class LinkE2E : public ServiceClientTest {
protected:
    // A fresh start of the lobby (the previous one closed) at port.
    TLobbyClient& start(std::uint16_t port, int keepAliveMs = 300, TBackoffPolicy backoff = {200, 1000, 0.25}) {
        TLobbyOptions o = lobbyOptions(workDir.path(), port);
        o.keepAliveMs = keepAliveMs;
        o.backoff = backoff;
        return startWith(o);
    }
    // A port of the loopback the service will have once started there.
    std::uint16_t reservePort() {
        EXPECT_TRUE(service->start());
        const std::uint16_t port = service->port();
        service->stop();
        return port;
    }

    TChatBar& bar() { return *form().chatBar(); }
    TLinkView& linkView() { return *client->view().linkView; }
    bool waitFor(const std::function<bool()>& what, int ms = 15000) { return QTest::qWaitFor(what, ms); }
    bool chatBoxHas(const QString& text) { return bar().chatBox->toPlainText().contains(text); }
    long seenCount(const QString& text) const { return std::count(modals.seen.begin(), modals.seen.end(), text); }
    void fill(const char* user, const char* email = "", bool save = false) {
        login().userName->setText(user);
        login().password->setText("secret");
        login().email->setText(email);
        login().saveLogin->setChecked(save);
    }
    // Registers (email given) or logs in, declining the team offer, and waits for the start screen.
    void enter(const char* user, const char* email = "", bool save = false) {
        ASSERT_TRUE(waitPage(lobbyPage::login));
        fill(user, email, save);
        enterWithBoxes(*email != 0);
    }
    void enterWithBoxes(bool registering) {
        modals.plan([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        (registering ? login().registerButton : login().login)->click();
        ASSERT_TRUE(waitPage(lobbyPage::startScreen));
    }
};

}  // namespace kf::e2e
