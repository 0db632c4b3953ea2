/*
 * Binds a non-blocking listening socket, watches it through its own poller, and accepts clients in
 * a loop. Each client is checked against the per-address and total limits before a TConnection is
 * made for it. connections_ owns the live connections, keyed by raw pointer. When a connection
 * finishes, bury moves it to graveyard_, and a zero-interval single-shot timer clears the
 * graveyard on a later turn of the loop, so no connection is deleted inside its own call stack. A
 * periodic housekeeping timer aborts connections whose drain has lasted past the grace time.
 */
#include "service/net/listener.h"

#include "service/net/connection.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

// Info is the default level, so debug lines such as refusals stay hidden unless enabled.
Q_LOGGING_CATEGORY(lcNet, "kf.service.net", QtInfoMsg)

namespace kf {

namespace {

// Connections waiting in the kernel to be accepted (the kernel caps it at
// somaxconn): a reconnect storm after a restart should not lose handshakes.
constexpr int kListenBacklog = 4096;
// Pause after an accept fails for lack of descriptors or memory.
constexpr int kAcceptRetryMs = 100;
// A closing connection whose client does not take the last bytes is cut after this.
constexpr qint64 kCloseGraceMs = 2000;
// With a 2000 ms grace, a stuck closing connection is cut between 2000 and 2500 ms after close.
constexpr int kHousekeepingMs = 500;

// The socket address of a listening address and port; false for an address
// that is neither IPv4 nor IPv6.
bool socketAddress(const QHostAddress& address, quint16 port, sockaddr_storage* out, socklen_t* len) {
    // Zeroed so that fields not set below, such as the IPv6 flow info, are zero.
    std::memset(out, 0, sizeof *out);
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* a = reinterpret_cast<sockaddr_in*>(out);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        // toIPv4Address returns host order, hence htonl.
        a->sin_addr.s_addr = htonl(address.toIPv4Address());
        *len = sizeof *a;
        return true;
    }
    // Any takes the IPv6 branch with the unspecified address; IPV6_V6ONLY is cleared later so that
    // it serves IPv4 too.
    if (address.protocol() == QAbstractSocket::IPv6Protocol || address == QHostAddress::Any) {
        auto* a = reinterpret_cast<sockaddr_in6*>(out);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        const Q_IPV6ADDR v6 = address == QHostAddress::Any ? Q_IPV6ADDR{} : address.toIPv6Address();
        std::memcpy(&a->sin6_addr, &v6, sizeof v6);
        // QString::toUInt yields 0 for an empty or non-numeric scope.
        a->sin6_scope_id = address.scopeId().toUInt();
        *len = sizeof *a;
        return true;
    }
    return false;
}

}  // namespace

TListener::TListener(const TNetSettings& settings, TAddressLimits& limits, TLinkHandlerFactory makeHandler,
                     QObject* parent)
    : QObject(parent), settings_(settings), limits_(limits), makeHandler_(std::move(makeHandler)) {
    // A zero interval fires on a later turn of the loop, after the call that buried the connection
    // has returned.
    burial_.setSingleShot(true);
    burial_.setInterval(0);
    connect(&burial_, &QTimer::timeout, this, [this] { graveyard_.clear(); });
    connect(&housekeeping_, &QTimer::timeout, this, &TListener::housekeeping);
}

TListener::~TListener() { close(); }

bool TListener::fail(const QString& what) {
    // errno is formatted before the close below can change it.
    error_ = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    return false;
}

bool TListener::listen(const QHostAddress& address, quint16 port) {
    sockaddr_storage addr{};
    socklen_t len = 0;
    if (!poller_.isValid()) return fail(QStringLiteral("cannot watch sockets"));
    if (!socketAddress(address, port, &addr, &len)) {
        error_ = QStringLiteral("not an IP address");
        return false;
    }
    listenFd_ = ::socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return fail(QStringLiteral("cannot make a socket"));
    const int one = 1, zero = 0;
    // Lets a restarted service bind while old connections linger in TIME_WAIT.
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // QHostAddress::Any serves IPv4 and IPv6 on one socket.
    if (address == QHostAddress::Any) setsockopt(listenFd_, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof zero);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), len) != 0) return fail(QStringLiteral("cannot bind"));
    if (::listen(listenFd_, kListenBacklog) != 0) return fail(QStringLiteral("cannot listen"));
    // getsockname reports the port actually bound, which is what port() returns after asking for
    // port 0.
    len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&addr)->sin_port
                                            : reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    listenWatch_ = poller_.add(listenFd_, EPOLLIN, this);
    if (listenWatch_ == 0) return fail(QStringLiteral("cannot watch the socket"));
    // Housekeeping runs only while listening.
    housekeeping_.start(kHousekeepingMs);
    return true;
}

void TListener::close() {
    if (listenFd_ >= 0) {
        poller_.remove(listenWatch_, listenFd_);
        ::close(listenFd_);
        listenFd_ = -1;
    }
    housekeeping_.stop();
    // Pointers are copied first, because abort ends in bury, which erases from connections_ and
    // would break this iteration.
    std::vector<TConnection*> open;
    for (const auto& [raw, owned] : connections_) open.push_back(raw);
    for (TConnection* c : open) c->abort();
    // Cleared at once, so every connection is deleted before close returns.
    graveyard_.clear();
}

QString TListener::addressKey(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

void TListener::onPoll(std::uint32_t) { acceptAll(); }

void TListener::acceptAll() {
    // Stops when a handler closed the listener during an accept.
    while (listenFd_ >= 0) {
        sockaddr_storage peer{};
        socklen_t len = sizeof peer;
        const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            accept(fd, QHostAddress(reinterpret_cast<sockaddr*>(&peer)));
            continue;
        }
        // The call was interrupted, or the client left before it was accepted: try the next one.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of descriptors or memory: the waiting client stays queued
            // and is tried again shortly, instead of spinning on it now.
            qCWarning(lcNet) << "cannot accept a connection:" << std::strerror(errno);
            pauseAccepting();
        }
        return;
    }
}

void TListener::pauseAccepting() {
    // Interest 0 stops level-triggered reports of the waiting backlog until the timer restores
    // EPOLLIN.
    poller_.modify(listenWatch_, listenFd_, 0);
    QTimer::singleShot(kAcceptRetryMs, this, [this] {
        // close may have run in the meantime; the timer's context is this listener, so it never
        // fires after the listener is gone.
        if (listenFd_ >= 0) poller_.modify(listenWatch_, listenFd_, EPOLLIN);
    });
}

void TListener::accept(int fd, const QHostAddress& peer) {
    const QString key = addressKey(peer);
    // A refused socket is closed at once and never counted.
    if (!limits_.openConnection(key)) {
        qCDebug(lcNet) << key << "refused: too many connections";
        ::close(fd);
        return;
    }
    // Records are small and answered one by one: no waiting to fill segments.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto connection = std::make_unique<TConnection>(fd, poller_, key, settings_.maxHeldBytes, makeHandler_,
                                                    [this](TConnection* c) { bury(c); });
    TConnection* raw = connection.get();
    // The connection is inserted before start, so a finish during start or the greeting finds it
    // here for bury, which frees its address slot.
    connections_.emplace(raw, std::move(connection));
    // abort leads through finish to bury, which releases the slot and schedules deletion.
    if (!raw->start()) raw->abort();
}

void TListener::bury(TConnection* connection) {
    auto it = connections_.find(connection);
    if (it == connections_.end()) return;
    // The per-address slot is freed now, although the object lives until burial.
    limits_.closeConnection(connection->address());
    graveyard_.push_back(std::move(it->second));
    connections_.erase(it);
    // One pending timer covers every connection buried in the same turn.
    if (!burial_.isActive()) burial_.start();
}

void TListener::housekeeping() {
    const qint64 now = steadyMs();
    // Collected first, because abort buries the connection and erases it from connections_.
    std::vector<TConnection*> stuck;
    for (const auto& [raw, owned] : connections_)
        if (raw->isClosing() && now - raw->closingSince() >= kCloseGraceMs) stuck.push_back(raw);
    for (TConnection* c : stuck) c->abort();
}

}  // namespace kf
