// Memory a service connection keeps for a client on a slow link: the client
// reads a little at a time and the service keeps about 64 KB waiting for it
// while many megabytes pass. Prints the bytes the connection holds (and the
// process's peak resident size) after each step.
//   bench_service_backlog [megabytes]      (default 20)

#include "service/net/connection.h"
#include "service/net/settings.h"

#include <QCoreApplication>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace kf;

namespace {

// What the client keeps waiting at the service, and what it reads per turn.
constexpr std::size_t kBacklog = 64 * 1024;
constexpr std::size_t kReadPerTurn = 4096;
// Kernel buffers on both ends: small, so the backlog stays in the service.
constexpr int kSocketBuffer = 16 * 1024;
// The size of one record the service sends.
constexpr std::size_t kRecord = 100;

class TQuietHandler final : public TLinkHandler {
public:
    void start() override {}
    void receive(std::span<const std::uint8_t>) override {}
    void close(const char* reason) override { closedBecause = reason; }
    const char* closedBecause = nullptr;
};

// A connected loopback pair: the service's non-blocking end and the client's.
bool loopbackPair(int* serviceFd, int* clientFd) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(listener, 1) != 0) return false;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    *clientFd = ::socket(AF_INET, SOCK_STREAM, 0);
    setsockopt(*clientFd, SOL_SOCKET, SO_RCVBUF, &kSocketBuffer, sizeof kSocketBuffer);
    if (::connect(*clientFd, reinterpret_cast<sockaddr*>(&a), len) != 0) return false;
    *serviceFd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    ::close(listener);
    setsockopt(*serviceFd, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer);
    return *serviceFd >= 0;
}

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long megabytes = argc > 1 ? std::max(1L, std::atol(argv[1])) : 20;
    int serviceFd = -1, clientFd = -1;
    if (!loopbackPair(&serviceFd, &clientFd)) {
        std::perror("loopback pair");
        return 1;
    }
    TPoller poller;
    TQuietHandler* handler = nullptr;
    bool finished = false;
    TConnection connection(
        serviceFd, poller, QStringLiteral("127.0.0.1"), TNetSettings{}.maxHeldBytes,
        [&](TLink&, const QString&) {
            auto h = std::make_unique<TQuietHandler>();
            handler = h.get();
            return h;
        },
        [&](TConnection*) { finished = true; });
    if (!connection.start()) return 1;

    const std::vector<std::uint8_t> record(kRecord, 0x5a);
    std::vector<char> sink(kReadPerTurn);
    std::size_t sent = 0, received = 0, peakHeld = 0;
    long nextReport = 1;
    std::printf("%10s %14s %14s %14s\n", "MB sent", "held bytes", "peak held", "peak RSS kB");
    while (!finished && sent < std::size_t(megabytes) << 20) {
        while (!finished && connection.unsentBytes() < kBacklog) {
            connection.send(record);
            sent += record.size();
        }
        const ssize_t n = ::recv(clientFd, sink.data(), sink.size(), MSG_DONTWAIT);
        if (n > 0) received += std::size_t(n);
        QCoreApplication::processEvents();
        peakHeld = std::max(peakHeld, connection.heldBytes());
        if (sent >= std::size_t(nextReport) << 20) {
            std::printf("%10ld %14zu %14zu %14ld\n", nextReport, connection.heldBytes(), peakHeld, peakResidentKb());
            nextReport = nextReport < 5 ? nextReport + 1 : nextReport + 5;
        }
    }
    if (finished) {
        std::printf("the connection was dropped (%s) after %zu bytes\n", handler ? handler->closedBecause : "?", sent);
        return 1;
    }
    std::printf("client read %zu of %zu bytes; the connection holds %zu bytes for %zu unsent (peak %zu)\n",
                received, sent, connection.heldBytes(), connection.unsentBytes(), peakHeld);
    ::close(clientFd);
    return 0;
}
