// End-to-end: the master link of the real lobby against the real service when
// things go wrong -- the service not up yet, closing a silent login page,
// stopping under a logged-in player, upgraded to another version -- and
// against a stand-in server whose stream is always out of step. The client
// keeps trying with a growing delay and shows where it stands.

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "lobbyshots.h"
#include "link_fixture.h"
#include "master/linkkeeper.h"

using namespace kf;

namespace {

using e2e::LinkE2E;

const QString kRetrying = QStringLiteral("No connection to the server \u2014 retrying in");
const QString kConnecting = QStringLiteral("Connecting\u2026");

// Before anybody greets the client the window shows the strip where the
// login panel will be; once the service is up the login page takes its place.
TEST_F(LinkE2E, ServiceNotUpYetIsWaitedForWithTheStateShown) {
    const std::uint16_t port = reservePort();
    start(port);
    ASSERT_TRUE(waitFor([&] { return linkView().strip->isVisible() && linkView().stripText->text().startsWith(kRetrying); }))
        << linkView().stripText->text().toStdString();
    EXPECT_EQ(form().currentPage(), 0);
    test::shootNow(form(), "e2e-link-strip.png");

    ASSERT_TRUE(service->start(port));
    ASSERT_TRUE(waitPage(lobbyPage::login));
    EXPECT_FALSE(linkView().strip->isVisible());
    EXPECT_FALSE(login().status->isVisible()) << login().status->text().toStdString();
    enter("Early", "early@example.com");
    EXPECT_EQ(ownData.username, "Early");
}

// The service closes a login page that stays silent past its limit; the page
// says so, the link comes back by itself, and Login works afterwards. A
// request made while the link is down waits for the greeting and is sent then.
TEST_F(LinkE2E, LoginPageClosedByTheServiceComesBackAndHeldRequestsGoOut) {
    ASSERT_TRUE(service->start(0, {"--login-timeout", "1"}));
    const std::uint16_t port = service->port();
    start(port);
    ASSERT_TRUE(waitPage(lobbyPage::login));
    const int first = client->master().keeper().attempts();
    ASSERT_TRUE(waitFor([&] { return client->master().keeper().attempts() > first + 1; }, 10000))
        << "the closed link is not reopened";
    ASSERT_TRUE(waitFor([&] { return linkUp(client->master().keeper().status()); }));
    enter("Patient", "patient@example.com");

    // Down while the page is up: the line says so, and Register waits for the link.
    client.reset();
    service->stop();
    ASSERT_TRUE(service->start(port));
    start(port);
    ASSERT_TRUE(waitPage(lobbyPage::login));
    service->stop();
    ASSERT_TRUE(waitFor([&] { return login().status->isVisible() && login().status->text().startsWith(kRetrying); }))
        << login().status->text().toStdString() << " visible " << login().status->isVisible();
    test::shootNow(form(), "e2e-link-login-retrying.png");
    fill("Held", "held@example.com");
    const std::size_t seen = modals.seen.size();
    modals.plan([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    login().registerButton->click();
    EXPECT_TRUE(login().status->text().contains("Your request is sent once connected."))
        << login().status->text().toStdString();
    QTest::qWait(300);
    EXPECT_EQ(modals.seen.size(), seen) << "nothing to answer while the link is down";
    ASSERT_TRUE(service->start(port));
    ASSERT_TRUE(waitPage(lobbyPage::startScreen)) << login().status->text().toStdString();
    EXPECT_EQ(ownData.username, "Held");
}

// A logged-in player sees a lost link at once, not after four silent
// keepalives: two lines in the chat box and a mark beside "Users online".
TEST_F(LinkE2E, LostLinkIsShownAtOnceAndItsReturnToo) {
    ASSERT_TRUE(service->start());
    const std::uint16_t port = service->port();
    start(port, TMasterLink::kKeepAliveMs);  // the players' keepalive: detection must not wait for it
    enter("Watcher", "watcher@example.com");
    ASSERT_TRUE(bar().usersOnline->text().startsWith("Users online: 1"));

    service->stop();
    ASSERT_TRUE(waitFor([&] { return chatBoxHas("Connection to masterserver is lost. Trying to reconnect..."); }, 3000));
    EXPECT_TRUE(linkView().mark->isVisible());
    EXPECT_EQ(bar().usersOnline->text(), QStringLiteral("Users online: \u2013"));
    test::shootNow(form(), "e2e-link-lobby-down.png");

    ASSERT_TRUE(service->start(port));
    ASSERT_TRUE(waitFor([&] { return chatBoxHas("Reconnected to masterserver"); }, 20000));
    EXPECT_FALSE(linkView().mark->isVisible());
    EXPECT_TRUE(bar().usersOnline->text().startsWith("Users online: 1")) << bar().usersOnline->text().toStdString();
    EXPECT_EQ(form().currentPage(), lobbyPage::startScreen);
    test::shootNow(form(), "e2e-link-lobby-back.png");
}

// A service upgraded under a logged-in player: one notice, the link closed
// for good, the keepalive stopped.
TEST_F(LinkE2E, OtherVersionAfterLoginClosesTheLinkWithOneNotice) {
    ASSERT_TRUE(service->start());
    const std::uint16_t port = service->port();
    start(port);
    enter("Old", "old@example.com");
    service->stop();
    ASSERT_TRUE(service->start(port, {"--client-version", "0093"}));
    ASSERT_TRUE(waitFor([&] { return seenCount("New version available") >= 1; }, 15000));
    QTest::qWait(3000);  // ten keepalive periods in which nothing more may happen
    EXPECT_EQ(seenCount("New version available"), 1);
    EXPECT_FALSE(client->master().tcp().active());
    EXPECT_FALSE(client->master().timer1()->isActive());
    EXPECT_EQ(client->master().keeper().status().phase, TLinkPhase::outdated);
    EXPECT_TRUE(linkView().mark->isVisible());
    EXPECT_EQ(linkView().mark->text(), "Not connected");
    EXPECT_EQ(bar().usersOnline->text(), QStringLiteral("Users online: \u2013"));
}

// A stand-in for a server whose stream the client cannot follow: every
// connection starts with a record type the client does not know. The real
// service never sends one, so only a stand-in can show what the client does.
class OutOfStepServer {
public:
    OutOfStepServer() {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                ++connections;
                const char unknown[] = {11, 0, 0, 0, 0, 0, 0, 0};
                s->write(unknown, sizeof unknown);
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    QTcpServer server;
    int connections = 0;
};

TEST_F(LinkE2E, StreamOutOfStepBacksOffInsteadOfHammering) {
    OutOfStepServer stand;
    ASSERT_TRUE(stand.server.isListening());
    start(stand.server.serverPort(), 300, TBackoffPolicy{});  // the players' back-off
    QTest::qWait(4000);
    // Attempts at 0 s, about 1 s and about 3 s; the next comes after 5 s.
    EXPECT_GE(stand.connections, 2);
    EXPECT_LE(stand.connections, 4);
    EXPECT_TRUE(linkView().strip->isVisible());
    EXPECT_TRUE(linkView().stripText->text().startsWith(kRetrying) || linkView().stripText->text() == kConnecting)
        << linkView().stripText->text().toStdString();
}

}  // namespace
