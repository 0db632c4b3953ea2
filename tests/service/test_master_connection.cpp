// The master server's connections over real sockets: framing across reads,
// out-of-step streams, limits per address, silent clients and clients that
// do not read.

#include "masterfixture.h"

using namespace kf;
using namespace kf::test;

// Each malformed byte sequence goes over a fresh connection and must close it, while an already
// registered client on its own connection is still answered.
TEST_F(MasterTest, AnUnknownTypeClosesOnlyThatConnection) {
    auto [bystander, r] = registerNew("Heidi");
    for (const QByteArray& garbage : {QByteArray("\x0b\x00", 2), QByteArray("\xff\x7f\x00\x00", 4),
                                      QByteArray("\x02\x00\x00\x00", 4)}) {
        TRawClient& c = connect();
        c.sendBytes(garbage);
        EXPECT_TRUE(c.waitClosed()) << garbage.toHex().toStdString();
    }
    bystander->send(TKeepAliveToServer{});
    EXPECT_TRUE(bystander->next<TUsersOnlineToClient>().has_value());
    EXPECT_FALSE(bystander->isClosed());
}

// The registration and three keepalives are written one byte at a time, so the service's framing
// has to rebuild records split at every offset. It must then answer with one login reply and three
// user counts.
TEST_F(MasterTest, RecordsCutAnywhereAndBundledAreAllAnswered) {
    TRawClient& c = connect();
    std::vector<std::uint8_t> bytes = encodeRecord(registerRecord("Ivan", "secret", "ivan@example.com"));
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::uint8_t> k = encodeRecord(TKeepAliveToServer{});
        bytes.insert(bytes.end(), k.begin(), k.end());
    }
    // A zero type is skipped by the framing and keeps the stream in step.
    bytes.insert(bytes.end(), {0, 0});
    for (std::uint8_t b : bytes) {
        c.sendBytes(QByteArray(1, char(b)));
        // Processing events after each byte lets the service read the bytes as separate chunks,
        // not as one block.
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(c.next<TLoginReplyToClient>().has_value());
    EXPECT_TRUE(waitUntil([&] { return c.inbox.count<TUsersOnlineToClient>() == 3; }));
    EXPECT_FALSE(c.isClosed());
}

TEST_F(MasterTest, ConnectionsPerAddressAreLimited) {
    TMasterSettings s = testSettings();
    s.maxConnectionsPerAddress = 3;
    start(s);
    // Both addresses are loopback addresses, which gives two distinct client addresses on one
    // machine.
    const QHostAddress a("127.0.0.2"), b("127.0.0.3");
    std::vector<std::unique_ptr<TRawClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<TRawClient>(server->port(), a));
        ASSERT_TRUE(held.back()->next<THelloToClient>().has_value()) << i;
    }
    // The fourth connection from `a` is closed before anything is sent to it, so its inbox stays
    // empty.
    TRawClient refused(server->port(), a);
    EXPECT_TRUE(refused.waitClosed());
    EXPECT_EQ(refused.inbox.size(), 0u);

    TRawClient elsewhere(server->port(), b);
    EXPECT_TRUE(elsewhere.next<THelloToClient>().has_value());

    held.pop_back();  // gives its place back once the service sees it gone
    // The freed place only returns once the service notices the closed socket, so retries repeat.
    // Each temporary client closes again when the lambda returns.
    ASSERT_TRUE(waitUntil([&] {
        TRawClient retry(server->port(), a);
        return retry.next<THelloToClient>(2000).has_value();
    }));
}

TEST_F(MasterTest, SilentConnectionsAreClosed) {
    TMasterSettings s = testSettings();
    // Both the login and the idle limit are 400 ms. `silent` never logs in, and `talking` sends a
    // keepalive every 100 ms.
    s.idleTimeoutMs = 400;
    s.loginTimeoutMs = 400;
    start(s);
    TRawClient& silent = connect();
    auto [talking, r] = registerNew("Uma");
    QTimer keepAlive;
    QObject::connect(&keepAlive, &QTimer::timeout, [c = talking] { c->send(TKeepAliveToServer{}); });
    keepAlive.start(100);
    EXPECT_TRUE(silent.waitClosed(5000));
    // 800 ms is twice the idle limit, so a client still open by then is being kept alive.
    settle(800);
    EXPECT_FALSE(talking->isClosed());
    keepAlive.stop();
    EXPECT_TRUE(talking->waitClosed(5000));
}

TEST_F(MasterTest, AClientThatDoesNotReadIsDropped) {
    TMasterSettings s = testSettings();
    // The service may hold at most 64 KiB of replies that a client has not taken.
    s.maxHeldBytes = 64 * 1024;
    start(s);
    auto [bystander, r] = registerNew("Reader");
    QTcpSocket lazy;
    lazy.setReadBufferSize(16);  // Qt takes no more from the kernel than this
    lazy.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    lazy.connectToHost(QHostAddress::LocalHost, server->port());
    ASSERT_TRUE(lazy.waitForConnected(5000));
    // Waits until the lazy socket has a session of its own next to the bystander's, so the count
    // later falling to 1 means it was dropped.
    ASSERT_TRUE(waitUntil([&] { return hub->sessionCount() == 2; }));
    // Each 4-byte keepalive is answered with 8 bytes that pile up at the service.
    QByteArray keepAlives;
    // 16384 keepalives make 64 KiB per write, and their answers make 128 KiB, twice the held-bytes
    // limit.
    for (int i = 0; i < 16384; ++i) keepAlives.append(QByteArray("\x3f\x00\x00\x00", 4));
    // At most 200 rounds, stopping as soon as the lazy client's session is gone.
    for (int round = 0; round < 200 && hub->sessionCount() == 2; ++round) {
        lazy.write(keepAlives);
        // Waits up to 2000 ms for the write to drain or the session to end before sending more.
        waitUntil([&] { return lazy.bytesToWrite() == 0 || hub->sessionCount() < 2; }, 2000);
    }
    // Only the bystander's session may remain, and it must still be answered.
    EXPECT_TRUE(waitUntil([&] { return hub->sessionCount() == 1; }));
    bystander->send(TKeepAliveToServer{});
    EXPECT_TRUE(bystander->next<TUsersOnlineToClient>().has_value());
}
