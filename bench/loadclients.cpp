/*
 * Drives many client connections from one thread through a single epoll set. add opens
 * non-blocking sockets, each bound to its own loopback source address, and starts connecting; the
 * first writable event reads SO_ERROR to finish the connect, after which queued output is flushed
 * and writability is watched only while bytes remain. Readable sockets are drained into each
 * connection's record splitter, and every decoded record is counted, then handed to onRecord.
 * runUntil is the loop: it polls in 10 ms slices, calls tick at most every 10 ms and stops on
 * done() or timeout.
 */
#include "loadclients.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kf::load {

// index is the position in conns_ passed to onRecord; connected becomes true once the non-blocking
// connect has succeeded.
struct TLoadClients::TConn {
    int index = 0;
    int fd = -1;
    bool connected = false;
    TRecordSplitter splitter = makeMasterSplitter(TDirection::toClient);
    std::vector<std::uint8_t> out;  // what the socket did not take yet
};

namespace {

// 127.1.x.y with y in 1..250: one address per connection.
in_addr_t sourceAddress(int i) {
    const int x = i / 250, y = 1 + i % 250;
    return htonl((127u << 24) | (1u << 16) | (static_cast<unsigned>(x & 255) << 8) | static_cast<unsigned>(y));
}

}  // namespace

TLoadClients::TLoadClients(std::uint16_t port) : port_(port), epoll_(epoll_create1(EPOLL_CLOEXEC)) {}

TLoadClients::~TLoadClients() {
    closeAll();
    if (epoll_ >= 0) ::close(epoll_);
}

void TLoadClients::add(int count) {
    const int first = size();
    for (int i = first; i < first + count; ++i) {
        // Each TConn lives on the heap, so the address stored in the epoll data stays the same
        // while conns_ grows.
        auto c = std::make_unique<TConn>();
        c->index = i;
        c->fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = sourceAddress(i);
        bind(c->fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
        const int one = 1;
        setsockopt(c->fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port_);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // On a non-blocking socket the connect normally returns before it completes; its result
        // arrives as the first EPOLLOUT, handled in onWritable.
        connect(c->fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
        ev.data.ptr = c.get();
        epoll_ctl(epoll_, EPOLL_CTL_ADD, c->fd, &ev);
        conns_.push_back(std::move(c));
    }
}

void TLoadClients::closeAll() {
    for (auto& c : conns_)
        if (c->fd >= 0) ::close(c->fd);
    conns_.clear();
}

bool TLoadClients::isOpen(int i) const { return i >= 0 && i < size() && conns_[i]->fd >= 0; }

void TLoadClients::send(int i, std::span<const std::uint8_t> bytes) {
    if (!isOpen(i)) return;
    TConn& c = *conns_[i];
    c.out.insert(c.out.end(), bytes.begin(), bytes.end());
    // Before the connect completes the bytes only queue; the first EPOLLOUT sends them.
    if (c.connected) onWritable(c);
}

// The slot stays in conns_ with fd -1, so indexes stay fixed and isOpen, send and poll skip it.
void TLoadClients::drop(TConn& c) {
    if (c.fd < 0) return;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
    ::close(c.fd);
    c.fd = -1;
    ++counts_.closed;
}

void TLoadClients::onWritable(TConn& c) {
    if (!c.connected) {
        int err = 0;
        socklen_t len = sizeof err;
        getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &err, &len);
        // A failed connect drops the connection without counting it as connected.
        if (err != 0) return drop(c);
        c.connected = true;
        ++counts_.connected;
    }
    while (!c.out.empty()) {
        const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        // EAGAIN leaves the rest queued for the next EPOLLOUT; any other error drops the
        // connection.
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) drop(c);
            break;
        }
        c.out.erase(c.out.begin(), c.out.begin() + n);
    }
    // Only wait for writability while something waits to go out.
    if (c.fd >= 0) {
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP | (c.out.empty() ? 0u : unsigned(EPOLLOUT));
        ev.data.ptr = &c;
        epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &ev);
    }
}

void TLoadClients::onReadable(TConn& c) {
    std::uint8_t buffer[16384];
    // Reads until the socket is empty; the fd check ends the loop once a drop has closed it.
    while (c.fd >= 0) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        // Zero bytes means the peer closed the connection.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return drop(c);
        if (n < 0) return;
        counts_.bytesIn += n;
        c.splitter.feed({buffer, static_cast<std::size_t>(n)}, [&](std::span<const std::uint8_t> record) {
            const std::optional<TMasterToClient> m = decodeMasterToClient(record);
            if (!m) return;
            if (std::holds_alternative<THelloToClient>(*m)) ++counts_.greeted;
            if (std::holds_alternative<TLoginReplyToClient>(*m)) ++counts_.loginReplies;
            if (std::holds_alternative<TResultToClient>(*m)) ++counts_.results;
            if (std::holds_alternative<TUsersOnlineToClient>(*m)) ++counts_.usersOnline;
            if (std::holds_alternative<TUserConnectedToClient>(*m)) ++counts_.userConnected;
            // Counters are updated first, so the callback already sees this record counted.
            if (onRecord) onRecord(c.index, *m);
        });
    }
}

void TLoadClients::poll(int timeoutMs) {
    epoll_event events[512];
    // At most 512 events per call; any others stay ready for the next poll.
    const int n = epoll_wait(epoll_, events, 512, timeoutMs);
    for (int k = 0; k < n; ++k) {
        auto* c = static_cast<TConn*>(events[k].data.ptr);
        // Skips a connection already dropped, for instance by a send that onRecord made while an
        // earlier event of this batch was handled.
        if (c->fd < 0) continue;
        // Writable first, so a completed connect is noted before the first read.
        if (events[k].events & EPOLLOUT) onWritable(*c);
        if (c->fd >= 0 && (events[k].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))) onReadable(*c);
    }
}

bool TLoadClients::runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& tick) {
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::duration<double>(seconds);
    // The first tick runs at once, before the first poll.
    auto nextTick = clock::now();
    while (!done()) {
        const auto now = clock::now();
        // done() is checked before the time, so a condition already met returns true even with
        // zero seconds.
        if (now >= end) return false;
        if (tick && now >= nextTick) {
            tick();
            nextTick = now + std::chrono::milliseconds(10);
        }
        // The 10 ms wait keeps done() and the ticks checked often while the sockets are quiet.
        poll(10);
    }
    return true;
}

}  // namespace kf::load
