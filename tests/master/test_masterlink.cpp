// The master link against a local server that plays the service's part by
// hand: keepalives counted and answered or not, the reconnect, the silent
// login on the new connection, and socket errors.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "chat/ingamechat.h"
#include "core/log.h"
#include "core/owndata.h"
#include "master/masterlink.h"
#include "recordingsession.h"
#include "view/viewswitches.h"

using namespace kf;

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test_master";
    static char* argv[] = {name, nullptr};
    static auto* a = new QCoreApplication(argc, argv);
    return *a;
}

// One accepted connection as the service sees it: the records read from it.
struct Peer {
    QTcpSocket* socket = nullptr;
    TRecordSplitter splitter = makeMasterSplitter(TDirection::toServer);
    std::vector<std::vector<std::uint8_t>> records;

    void read() {
        const QByteArray b = socket->readAll();
        splitter.feed({reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())},
                      [this](std::span<const std::uint8_t> r) { records.emplace_back(r.begin(), r.end()); });
    }
    int count(int type) const {
        return int(std::count_if(records.begin(), records.end(), [type](const auto& r) { return r[0] == type; }));
    }
    template <class M>
    void send(const M& m) {
        const auto bytes = encodeRecord(m);
        socket->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
};

class MasterLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        clearLog();
        ownData = TOwnData{};
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                auto& p = peers.emplace_back(std::make_unique<Peer>());
                p->socket = s;
                Peer* raw = p.get();
                QObject::connect(s, &QTcpSocket::readyRead, [raw] { raw->read(); });
            }
        });
        link.setHost("127.0.0.1", server.serverPort());
        link.setKeepAliveInterval(20);
        link.setBackoff({50, 200, 0.25});
    }

    void TearDown() override { setLogObserver(nullptr); }

    // Connects, greets and logs in; Timer1 runs from here on.
    void logIn() {
        link.connectToService();
        ASSERT_TRUE(QTest::qWaitFor([this] { return peers.size() == 1; }));
        THelloToClient hello;
        hello.clientVersion = clientVersion;
        peers[0]->send(hello);
        TLoginReplyToClient reply;
        reply.username = "Striker";
        reply.teamId = 3;
        peers[0]->send(reply);
        ASSERT_TRUE(QTest::qWaitFor([] { return ownData.username == "Striker"; }));
        ASSERT_TRUE(link.timer1()->isActive());
    }

    QTcpServer server;
    std::vector<std::unique_ptr<Peer>> peers;
    test::TRecordingSession window;  // its boxes hold Striker/secret
    TMasterLink link{window, window, window, window};
};

TEST_F(MasterLinkTest, AnsweredKeepalivesKeepTheConnection) {
    logIn();
    int answered = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        while (answered < peers[0]->count(TKeepAliveToServer::type)) {
            TUsersOnlineToClient u;
            u.usersOnline = 40 + answered++;
            peers[0]->send(u);
        }
    });
    answer.start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered >= 12; }));
    EXPECT_EQ(peers.size(), 1u);
    EXPECT_FALSE(ownData.reconnecting);
    // A loaded machine may let a tick come before the last answer: once the
    // ticks stop, the answer still due sets the count back to 0.
    link.timer1()->stop();
    EXPECT_TRUE(QTest::qWaitFor([this] { return link.client().missedPings() == 0; }));
}

TEST_F(MasterLinkTest, SilentServiceIsLeftAfterFourKeepalivesAndLoggedIntoAgain) {
    logIn();
    ASSERT_TRUE(QTest::qWaitFor([this] { return peers.size() == 2; }));
    EXPECT_EQ(peers[0]->count(TKeepAliveToServer::type), kMissedPingsBeforeReconnect);
    EXPECT_TRUE(ownData.reconnecting);
    EXPECT_EQ(std::count(logLines().begin(), logLines().end(),
                         "Connection to masterserver is lost. Trying to reconnect..."),
              1);
    QTest::qWait(100);
    EXPECT_EQ(peers.back()->count(TKeepAliveToServer::type), 0) << "keepalives before the login";

    // The new connection is greeted; the client logs in with the boxes.
    Peer& fresh = *peers.back();
    THelloToClient hello;
    hello.clientVersion = clientVersion;
    fresh.send(hello);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh.count(TLoginToServer::type) == 1; }));
    TLoginToServer login;
    const auto it = std::find_if(fresh.records.begin(), fresh.records.end(),
                                 [](const auto& r) { return r[0] == TLoginToServer::type; });
    ASSERT_TRUE(decodeRecord(*it, login));
    EXPECT_EQ(login.username, "Striker");
    EXPECT_EQ(login.password, "secret");

    link.timer1()->stop();  // this peer answers no keepalive: the checks below come first
    TLoginReplyToClient reply;
    reply.username = "Striker";
    fresh.send(reply);
    ASSERT_TRUE(QTest::qWaitFor([] {
        return std::count(logLines().begin(), logLines().end(), "Reconnected to masterserver") == 1;
    }));
    EXPECT_EQ(link.client().missedPings(), 0);
    EXPECT_TRUE(link.tcp().connected());
}

// The info lines the lobby box gets.
struct InfoLines : TLobbyChatBox {
    std::vector<std::string> lines;
    void lobbyLine(const std::string&, const std::string&, const std::string& text, int kind) override {
        if (kind == chatInfo) lines.push_back(text);
    }
};

TEST_F(MasterLinkTest, SocketErrorsAreLoggedAndShownInDebugMode) {
    InfoLines box;
    chatPlaces.lobbyBox = &box;
    std::vector<std::string>& lobbyLines = box.lines;
    const quint16 closedPort = server.serverPort();
    server.close();  // nobody listens there any more
    link.setHost("127.0.0.1", closedPort);

    debugMode = false;
    link.connectToService();
    ASSERT_TRUE(QTest::qWaitFor([] { return !logLines().empty(); }));
    EXPECT_EQ(logLines().front(), "TCP C1 Connection refused");
    EXPECT_TRUE(lobbyLines.empty());

    debugMode = true;
    link.connectToService();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lobbyLines.empty(); }));
    EXPECT_EQ(lobbyLines.back(), "TCP C1 Connection refused");
    debugMode = false;
    chatPlaces.lobbyBox = nullptr;
}

// Nobody listens: the keeper tries again and again, each delay twice the one
// before up to the cap, and the state says when the next try comes.
TEST_F(MasterLinkTest, RefusedConnectionIsTriedAgainWithGrowingDelays) {
    const quint16 closedPort = server.serverPort();
    server.close();
    link.setHost("127.0.0.1", closedPort);
    link.setBackoff({100, 400, 0.0});
    link.connectToService();
    ASSERT_TRUE(QTest::qWaitFor([this] { return link.keeper().attempts() >= 5; }, 5000));
    std::vector<std::string> delays;
    for (const std::string& l : logLines())
        if (l.rfind("TCP C1 next attempt in ", 0) == 0) delays.push_back(l.substr(23));
    EXPECT_EQ(std::vector<std::string>(delays.begin(), delays.begin() + 4),
              (std::vector<std::string>{"100 ms", "200 ms", "400 ms", "400 ms"}));
    EXPECT_FALSE(link.timer1()->isActive());
    ASSERT_TRUE(QTest::qWaitFor([this] { return link.keeper().status().phase == TLinkPhase::waiting; }));
    EXPECT_GE(link.keeper().status().secondsLeft, 1);
}

TEST(UpdateDownloadUrl, PointsAtTheServiceHost) {
    EXPECT_EQ(updateDownloadUrl("10.1.2.3"), "http://10.1.2.3/kfFunktiot/download.php");
}

}  // namespace
