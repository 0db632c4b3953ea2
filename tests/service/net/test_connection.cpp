// The service's connection over a real loopback socket, and the queue its
// unsent bytes wait in: bytes arrive whole and in order, and what has gone
// out is freed while more is still waiting.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "service/net/connection.h"
#include "service/net/sendqueue.h"

using namespace kf;

namespace {

// The n-th byte of every stream these tests send.
std::uint8_t streamByte(std::size_t n) { return static_cast<std::uint8_t>(n % 251); }

std::vector<std::uint8_t> streamBytes(std::size_t from, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = streamByte(from + i);
    return bytes;
}

TEST(SendQueue, BytesLeaveInOrderAndSentBlocksAreFreed) {
    TSendQueue queue;
    std::mt19937 random(7);
    std::size_t appended = 0, consumed = 0;
    for (int round = 0; round < 400; ++round) {
        // Records from a few bytes to more than two blocks.
        const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 40000)(random);
        queue.append(streamBytes(appended, n));
        appended += n;
        iovec spans[4];
        const int count = queue.gather(spans, 4);
        // The socket takes part of what is offered, sometimes nothing, sometimes all.
        std::size_t offered = 0;
        for (int i = 0; i < count; ++i) offered += spans[i].iov_len;
        std::size_t take = std::uniform_int_distribution<std::size_t>(0, offered)(random);
        if (round % 7 == 0) take = offered;
        const std::size_t taken = take;
        for (int i = 0; i < count && take > 0; ++i) {
            const auto* bytes = static_cast<const std::uint8_t*>(spans[i].iov_base);
            const std::size_t part = std::min(take, spans[i].iov_len);
            for (std::size_t j = 0; j < part; ++j)
                ASSERT_EQ(bytes[j], streamByte(consumed + j)) << "round " << round << " byte " << consumed + j;
            consumed += part;
            take -= part;
        }
        queue.consume(taken);
        ASSERT_EQ(queue.size(), appended - consumed);
        // Whole blocks: the unsent bytes, a partly sent head and a partly filled tail.
        const std::size_t blocks = queue.size() / TSendQueue::kBlockSize + 2;
        ASSERT_LE(queue.heldBytes(), blocks * (TSendQueue::kBlockSize + 64)) << "round " << round;
        if (queue.empty()) {
            ASSERT_EQ(queue.heldBytes(), 0u) << "round " << round;
        }
    }
}

class QuietHandler final : public TLinkHandler {
public:
    void start() override {}
    void receive(std::span<const std::uint8_t>) override {}
    void close(const char* reason) override { closedBecause = reason; }
    const char* closedBecause = nullptr;
};

// A connection on one end of a loopback pair; the test is the client on the
// other, with small kernel buffers so a backlog stays at the service.
class ConnectionTest : public ::testing::Test {
protected:
    static constexpr int kSocketBuffer = 16 * 1024;

    void SetUp() override {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), len), 0);
        ASSERT_EQ(::listen(listener, 1), 0);
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        setsockopt(client, SOL_SOCKET, SO_RCVBUF, &kSocketBuffer, sizeof kSocketBuffer);
        ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&a), len), 0);
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        ::close(listener);
        ASSERT_GE(fd, 0);
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer);
        connection = std::make_unique<TConnection>(
            fd, poller, QStringLiteral("127.0.0.1"), maxHeld,
            [this](TLink&, const QString&) {
                auto h = std::make_unique<QuietHandler>();
                handler = h.get();
                return h;
            },
            [this](TConnection*) { finished = true; });
        ASSERT_TRUE(connection->start());
    }
    void TearDown() override {
        connection.reset();
        if (client >= 0) ::close(client);
    }

    // Sends the stream on from `sent` until `backlog` bytes wait at the service.
    void topUp(std::size_t backlog) {
        while (!finished && connection->unsentBytes() < backlog) {
            connection->send(streamBytes(sent, kRecord));
            sent += kRecord;
        }
    }
    // Reads at most `most` bytes the client has and checks they continue the stream.
    bool readSome(std::size_t most) {
        std::vector<std::uint8_t> buffer(most);
        const ssize_t n = ::recv(client, buffer.data(), buffer.size(), MSG_DONTWAIT);
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[std::size_t(i)] != streamByte(received + std::size_t(i))) {
                ADD_FAILURE() << "byte " << received + std::size_t(i) << " out of order";
                return false;
            }
        }
        if (n > 0) received += std::size_t(n);
        return n != 0;  // 0: the service closed
    }

    static constexpr std::size_t kRecord = 100;
    int argc = 1;
    char arg0[8] = "test";
    char* argv[1] = {arg0};
    QCoreApplication app{argc, argv};
    qint64 maxHeld = 256 * 1024;
    TPoller poller;
    int client = -1;
    std::unique_ptr<TConnection> connection;
    QuietHandler* handler = nullptr;
    bool finished = false;
    std::size_t sent = 0, received = 0;
};

// A client on a slow link always has about 64 KB waiting while megabytes
// pass: the connection holds that backlog, not all it has sent.
TEST_F(ConnectionTest, ASteadyBacklogKeepsWhatItHoldsBounded) {
    constexpr std::size_t kBacklog = 64 * 1024;
    std::size_t peakHeld = 0;
    while (sent < (8u << 20) && !finished) {
        topUp(kBacklog);
        ASSERT_TRUE(readSome(4096));
        QCoreApplication::processEvents();
        peakHeld = std::max(peakHeld, connection->heldBytes());
    }
    ASSERT_FALSE(finished) << "dropped: " << (handler->closedBecause ? handler->closedBecause : "?");
    EXPECT_GE(connection->unsentBytes(), kBacklog / 2) << "the client read faster than the test meant";
    EXPECT_LE(peakHeld, 2 * kBacklog) << "after " << sent << " bytes";

    // Once the client catches up, the connection holds nothing.
    for (int i = 0; i < 100000 && received < sent; ++i) {
        readSome(64 * 1024);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(received, sent);
    EXPECT_EQ(connection->heldBytes(), 0u);
}

// Closing with a backlog sends all of it first, then ends the connection.
TEST_F(ConnectionTest, CloseDeliversTheBacklogFirst) {
    topUp(200 * 1024);
    connection->close();
    EXPECT_TRUE(connection->isClosing());
    bool open = true;
    for (int i = 0; i < 100000 && open; ++i) {
        open = readSome(8192);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(open) << "the service never closed";
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(finished);
}

}  // namespace
