#pragma once
// The master server in-process on 127.0.0.1 and a free port, with a store in
// a temporary folder and the cheapest password hashes, and raw clients that
// speak the wire records themselves.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

#include "proto/master.h"
#include "proto/wirevalues.h"
#include "service/master/accept.h"
#include "service/master/hub.h"
#include "service/master/session.h"
#include "service/net/listener.h"
#include "service/store/store.h"
#include "service/store/storeworker.h"

namespace kf::test {

// Spins the event loop until `done` holds or the time is up. `done` is
// called once per round and may take what it waits for.
template <class Pred>
bool waitUntil(Pred done, int ms = 20000) {
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(ms);
    while (true) {
        if (done()) return true;
        if (!guard.isActive()) return false;
        loop.processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
}

// Lets queued work (answers, closes) run for a while; for checks that nothing comes.
inline void settle(int ms = 150) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    QEventLoop loop;
    while (t.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents, 20);
}

inline TMasterSettings testSettings() {
    TMasterSettings s;
    s.passwordCost = TPasswordCost::cheapest();
    s.rehashOnLogin = false;
    s.startCountsMaxAgeMs = 0;
    // Changes the tests make through their own connection count soon.
    s.storeWatchIntervalMs = 20;
    return s;
}

// What a client received, split and decoded.
class TInbox {
public:
    TInbox() : splitter_(makeMasterSplitter(TDirection::toClient)) {}

    void feed(std::span<const std::uint8_t> bytes) {
        splitter_.feed(bytes, [this](std::span<const std::uint8_t> record) {
            if (auto m = decodeMasterToClient(record)) records_.push_back(*m);
        });
    }
    bool outOfStep() const { return splitter_.state() == TSplitState::outOfStep; }

    // Takes the first record of type M; the others stay.
    template <class M>
    std::optional<M> take() {
        for (auto it = records_.begin(); it != records_.end(); ++it) {
            if (const M* m = std::get_if<M>(&*it)) {
                M out = *m;
                records_.erase(it);
                return out;
            }
        }
        return std::nullopt;
    }
    template <class M>
    int count() const {
        int n = 0;
        for (const auto& r : records_) n += std::holds_alternative<M>(r) ? 1 : 0;
        return n;
    }
    std::size_t size() const { return records_.size(); }
    const std::deque<TMasterToClient>& records() const { return records_; }
    void clear() { records_.clear(); }

private:
    TRecordSplitter splitter_;
    std::deque<TMasterToClient> records_;
};

inline TLoginToServer loginRecord(std::string_view name, std::string_view password, std::string_view version = clientVersion) {
    TLoginToServer m;
    m.username = name;
    m.password = password;
    m.clientVersion = version;
    return m;
}

inline TRegisterToServer registerRecord(std::string_view name, std::string_view password,
                                        std::string_view email = "player@example.com",
                                        std::string_view version = clientVersion) {
    TRegisterToServer m;
    m.username = name;
    m.password = password;
    m.email = email;
    m.clientVersion = version;
    return m;
}

// A client on a real socket.
class TRawClient {
public:
    TRawClient(quint16 port, const QHostAddress& from = QHostAddress()) {
        if (!from.isNull()) socket_.bind(from);
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            const QByteArray bytes = socket_.readAll();
            inbox.feed({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
        });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed_ = true; });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this] {
            if (socket_.error() != QAbstractSocket::SocketTimeoutError) closed_ = true;
        });
        socket_.connectToHost(QHostAddress::LocalHost, port);
    }

    template <class M>
    void send(const M& m) {
        const std::vector<std::uint8_t> bytes = encodeRecord(m);
        sendBytes({reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())});
    }
    void sendBytes(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.flush();
    }

    // Waits for the next record of type M (others that arrive meanwhile stay in the inbox).
    template <class M>
    std::optional<M> next(int ms = 20000) {
        std::optional<M> m;
        waitUntil([&] { return (m = inbox.take<M>()).has_value() || closed_; }, ms);
        return m;
    }
    bool waitClosed(int ms = 20000) {
        return waitUntil([&] { return closed_; }, ms);
    }
    bool isClosed() const { return closed_; }
    QTcpSocket& socket() { return socket_; }

    TInbox inbox;

private:
    QTcpSocket socket_;
    bool closed_ = false;
};

// Collects what a session without socket sends.
class TCaptureLink : public TLink {
public:
    void send(std::span<const std::uint8_t> bytes) override {
        ++writes;
        inbox.feed(bytes);
    }
    void close() override { closed = true; }
    TInbox inbox;
    bool closed = false;
    int writes = 0;
};

class MasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(store.open(dir.path())) << store.lastError().toStdString();
        QString error;
        ASSERT_TRUE(worker.start(dir.path(), &error)) << error.toStdString();
        start(testSettings());
    }
    void TearDown() override {
        clients.clear();
        server.reset();
        hub.reset();
    }

    // (Re)starts the server with these settings on the same store.
    void start(const TMasterSettings& settings) {
        clients.clear();
        server.reset();
        hub = std::make_unique<TMasterHub>(worker, settings);
        server = std::make_unique<TListener>(settings, hub->limits(), masterSessions(*hub));
        serveMaster(*server, *hub);
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0)) << server->errorString().toStdString();
    }

    // A connected client that has been greeted.
    TRawClient& connect(const QHostAddress& from = QHostAddress()) {
        clients.push_back(std::make_unique<TRawClient>(server->port(), from));
        TRawClient& c = *clients.back();
        EXPECT_TRUE(c.next<THelloToClient>().has_value()) << "no greeting";
        return c;
    }

    // Registers on a new connection and returns the client with its reply.
    std::pair<TRawClient*, TLoginReplyToClient> registerNew(std::string_view name, std::string_view password = "secret") {
        TRawClient& c = connect();
        c.send(registerRecord(name, password, std::string(name) + "@example.com"));
        const std::optional<TLoginReplyToClient> reply = c.next<TLoginReplyToClient>();
        EXPECT_TRUE(reply.has_value()) << "registration of " << name << " not answered with loginReply";
        return {&c, reply.value_or(TLoginReplyToClient{})};
    }

    std::pair<TRawClient*, TLoginReplyToClient> loginNew(std::string_view name, std::string_view password = "secret") {
        TRawClient& c = connect();
        c.send(loginRecord(name, password));
        const std::optional<TLoginReplyToClient> reply = c.next<TLoginReplyToClient>();
        EXPECT_TRUE(reply.has_value()) << "login of " << name << " not answered with loginReply";
        return {&c, reply.value_or(TLoginReplyToClient{})};
    }

    int argc = 1;
    char arg0[8] = "test";
    char* argv[1] = {arg0};
    QCoreApplication app{argc, argv};
    QTemporaryDir dir;
    TStore store;  // the tests' own connection, as the administration command's
    TStoreWorker worker;
    std::unique_ptr<TMasterHub> hub;
    std::unique_ptr<TListener> server;
    std::vector<std::unique_ptr<TRawClient>> clients;
};

}  // namespace kf::test
