// The framed link against a real local server that cuts and glues its bytes
// the way TCP may deliver them.

#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "net/tcplink.h"
#include "proto/master.h"

using namespace kf;

namespace {

// Builds one QCoreApplication on first use and keeps it for the whole run, so every test's sockets
// and waits have an application. The static argc and argv outlive it, as Qt requires.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test_net";
    static char* argv[] = {name, nullptr};
    static auto* a = new QCoreApplication(argc, argv);
    return *a;
}

using Bytes = std::vector<std::uint8_t>;

// Copies the bytes unchanged, so the server writes exactly what the test built.
QByteArray raw(const Bytes& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes usersOnline(int n) {
    TUsersOnlineToClient m;
    m.usersOnline = n;
    return encodeRecord(m);
}

Bytes resultCode(int code) {
    TResultToClient m;
    m.code = static_cast<std::uint8_t>(code);
    return encodeRecord(m);
}

// Builds only the two-byte type field, low byte first, so a test can send a bare type with no
// body; 0xffff is the type read as -1.
Bytes type(int t) { return {static_cast<std::uint8_t>(t & 0xff), static_cast<std::uint8_t>((t >> 8) & 0xff)}; }

// A loopback server and a link connected to it; every record the link hands
// on is kept whole, or given to `handle` when a test sets it.
class TcpLinkTest : public ::testing::Test, public TLinkReceiver {
protected:
    // SetUp clears the log so tests can compare logLines, listens on a free loopback port and
    // stores every accepted socket in peers. It then waits until the link has reported exactly one
    // connect and the server has accepted it.
    void SetUp() override {
        app();
        clearLog();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) peers.push_back(s);
        });
        link.connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(QTest::qWaitFor([this] { return connects == 1 && !peers.empty(); }));
    }

    // Writes to the most recently accepted peer and flushes, so the bytes go out now rather than
    // waiting in the socket's buffer.
    void sendAll(const Bytes& bytes) {
        peers.back()->write(raw(bytes));
        peers.back()->flush();
    }

    // Sends a record in pieces, each only after the link has read the one
    // before and holds it back as an incomplete record.
    void sendSplit(const Bytes& rec, std::initializer_list<std::size_t> cuts) {
        // Example: cuts {1, 2, 5} send byte 0, then byte 1, then bytes 2 to 4, then the rest.
        // Before each next piece, pending() must equal the cut and no record may have been handed
        // on.
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            sendAll(Bytes(rec.begin() + long(from), rec.begin() + long(cut)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return link.pending() == cut; })) << "cut at " << cut;
            EXPECT_TRUE(records.empty());
            from = cut;
        }
        sendAll(Bytes(rec.begin() + long(from), rec.end()));
    }

    // qWaitFor spins the event loop until the predicate holds and returns false on timeout.
    bool waitRecords(std::size_t n) {
        return QTest::qWaitFor([&] { return records.size() >= n; });
    }

    void linkConnected() override { ++connects; }
    // A set handle receives records instead of the list, so a test can act inside the callback,
    // for example by disconnecting or opening a nested loop.
    void linkRecord(std::span<const std::uint8_t> r) override {
        if (handle) handle(r);
        else records.emplace_back(r.begin(), r.end());
    }
    void linkError(const std::string&) override {}
    void linkDisconnected() override { ++disconnects; }
    void linkOutOfStep(int t) override { outOfStepTypes.push_back(t); }

    std::function<void(std::span<const std::uint8_t>)> handle;
    QTcpServer server;
    std::vector<QTcpSocket*> peers;
    // The link sizes records from the master catalogue for the to-client direction and is bounded
    // by kMaxMasterRecordSize.
    TTcpLink link{*this, [](int t) { return masterRecordSize(TDirection::toClient, t); }, kMaxMasterRecordSize};
    std::vector<Bytes> records;
    std::vector<int> outOfStepTypes;
    int connects = 0;
    int disconnects = 0;
};

// The pieces split the type field itself and then the body.
TEST_F(TcpLinkTest, RecordSplitAcrossSegmentsIsHandedOnWhole) {
    const Bytes rec = usersOnline(312);
    sendSplit(rec, {1, 2, 5});
    ASSERT_TRUE(waitRecords(1));
    EXPECT_EQ(records, std::vector<Bytes>{rec});
}

TEST_F(TcpLinkTest, RecordsInOneSegmentAreHandledInOrder) {
    const Bytes a = usersOnline(1), b = resultCode(14), c = usersOnline(2);
    sendAll(cat({a, b, c}));
    ASSERT_TRUE(waitRecords(3));
    EXPECT_EQ(records, (std::vector<Bytes>{a, b, c}));
}

// Type 74 plus eight filler bytes must be taken as one 10-byte record, with the next record still
// found in step.
TEST_F(TcpLinkTest, ReservedTypeTakesExactlyItsTenBytes) {
    const Bytes reserved = cat({type(74), Bytes(8, 0x4a)});
    const Bytes after = usersOnline(9);
    sendAll(cat({reserved, after}));
    ASSERT_TRUE(waitRecords(2));
    EXPECT_EQ(records, (std::vector<Bytes>{reserved, after}));
    EXPECT_TRUE(outOfStepTypes.empty());
}

// Types 0 and -1 each drop two bytes with no log line, no report and no record.
TEST_F(TcpLinkTest, TypesOfZeroAndBelowAreSkippedSilently) {
    const Bytes after = resultCode(3);
    sendAll(cat({type(0), type(0xffff), after}));
    ASSERT_TRUE(waitRecords(1));
    EXPECT_EQ(records, std::vector<Bytes>{after});
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(outOfStepTypes.empty());
}

// The record before type 11 is handed on, the rest is dropped, and the type is reported once and
// logged. The 100 ms wait shows that no new connection arrives by itself. The explicit connect
// that follows gives a second peer whose stream is read in step.
TEST_F(TcpLinkTest, UnknownTypeIsLoggedAndTheStreamDropped) {
    const Bytes before = usersOnline(5);
    sendAll(cat({before, type(11), usersOnline(6)}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !outOfStepTypes.empty(); }));
    EXPECT_EQ(records, std::vector<Bytes>{before});  // nothing after the unknown type
    EXPECT_EQ(outOfStepTypes, std::vector<int>{11});
    EXPECT_EQ(logLines(), std::vector<std::string>{"mtype 11"});
    EXPECT_FALSE(link.active()) << "the link must not come back by itself";
    QTest::qWait(100);
    EXPECT_EQ(peers.size(), 1u);

    // The owner connects again: a fresh stream, in step from its first byte.
    link.connect(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([this] { return connects == 2 && peers.size() == 2; }));
    const Bytes fresh = resultCode(14);
    sendAll(fresh);
    ASSERT_TRUE(waitRecords(2));
    EXPECT_EQ(records.back(), fresh);
}

// Only what the peer or the network does is reported: the owner's own drop
// is not a lost connection.
TEST_F(TcpLinkTest, PeerClosingIsReportedAndOwnDropIsNot) {
    // Closing from the server side gives one disconnect report. After that, the owner's own
    // disconnect between two connects must leave the count at 1, even after a short extra wait.
    peers.back()->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return disconnects == 1; }));
    EXPECT_FALSE(link.active());

    link.connect(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([this] { return connects == 2; }));
    link.disconnect();
    link.connect(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([this] { return connects == 3; }));
    QTest::qWait(50);
    EXPECT_EQ(disconnects, 1);
}

TEST_F(TcpLinkTest, SendWritesTheWholeRecordOnlyWhileConnected) {
    // send succeeds while connected and the peer reads back the exact bytes. After disconnect,
    // both state queries are false and send refuses.
    TKeepAliveToServer keepAlive;
    const Bytes rec = encodeRecord(keepAlive);
    ASSERT_TRUE(link.send(rec));
    QByteArray got;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        got += peers.back()->readAll();
        return got.size() >= qsizetype(rec.size());
    }));
    EXPECT_EQ(got, raw(rec));

    EXPECT_TRUE(link.active());
    link.disconnect();
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(link.active());
    EXPECT_FALSE(link.send(rec));
}

// A handler that waits in a nested event loop (a modal dialog) sees later
// records handled meanwhile, once each and in order.
TEST_F(TcpLinkTest, HandlerInANestedLoopKeepsTheOrder) {
    // Record 1's handler sends record 2 and runs a nested loop. A 5 ms timer ends that loop once
    // record 2 has begun and ended inside it; the loop also ends if the peer socket is destroyed.
    // The trace must show record 2 wholly nested inside record 1.
    std::vector<std::string> trace;
    handle = [&](std::span<const std::uint8_t> r) {
        const int code = r[4];
        trace.push_back("begin " + std::to_string(code));
        if (code == 1) {
            sendAll(resultCode(2));  // arrives while the "dialog" is open
            QEventLoop modal;
            QObject::connect(peers.back(), &QObject::destroyed, &modal, &QEventLoop::quit);
            QTimer done;
            QObject::connect(&done, &QTimer::timeout, [&] {
                if (trace.size() >= 3) modal.quit();
            });
            done.start(5);
            modal.exec();
        }
        trace.push_back("end " + std::to_string(code));
    };
    sendAll(resultCode(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 4; }));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin 1", "begin 2", "end 2", "end 1"}));
}

// The handler disconnects on the first of three records delivered together. processEvents gives
// any queued delivery a chance to run before the check that only one was handled.
TEST_F(TcpLinkTest, DisconnectInsideAHandlerDropsTheRest) {
    int handled = 0;
    handle = [&](std::span<const std::uint8_t>) {
        ++handled;
        link.disconnect();
    };
    sendAll(cat({resultCode(1), resultCode(2), resultCode(3)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(link.connected());
}

}  // namespace
