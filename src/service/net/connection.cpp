/*
 * Drives one non-blocking socket for its handler. Reads are pulled in chunks and passed straight
 * to the handler. Writes try the socket first, and what it does not take is queued in out_, with
 * EPOLLOUT watched until flush empties the queue. close() starts draining: reading stops and the
 * connection waits for the queue to empty. finish is the single end path: it runs once, drops the
 * queue, tells the handler, unregisters and closes the descriptor, and then reports to the owner.
 */
#include "service/net/connection.h"

#include <cerrno>
#include <chrono>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kf {

namespace {
// Size of the stack buffer handed to each recv.
constexpr std::size_t kReadChunk = 4096;
// Bytes read per readiness report: one busy client cannot hold the loop.
constexpr std::size_t kReadPerTurn = 64 * 1024;
// Blocks of the send queue handed to one gathered write.
constexpr int kSpansPerWrite = 16;
// EPOLLRDHUP reports a peer's half-close, so readAvailable sees the zero-byte recv.
constexpr std::uint32_t kReadEvents = EPOLLIN | EPOLLRDHUP;
}  // namespace

qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TConnection::TConnection(int fd, TPoller& poller, QString address, qint64 maxHeldBytes,
                         const TLinkHandlerFactory& makeHandler, TFinished finished)
    : poller_(poller), fd_(fd), address_(std::move(address)), maxHeldBytes_(maxHeldBytes),
      finished_(std::move(finished)) {
    // `*this` is the link the handler talks through, and it is passed the stored address_.
    handler_ = makeHandler(*this, address_);
}

TConnection::~TConnection() {
    // The handler goes first, while the link it was given still exists.
    handler_.reset();
    // After finish the descriptor is already removed and closed, so only an unfinished connection
    // releases it here; the handler is not told in this path.
    if (!done_) {
        if (watchId_ != 0) poller_.remove(watchId_, fd_);
        ::close(fd_);
    }
}

bool TConnection::start() {
    watchId_ = poller_.add(fd_, kReadEvents, this);
    // The handler is not started; the caller is expected to abort.
    if (watchId_ == 0) return false;
    handler_->start();
    return true;
}

void TConnection::watch(std::uint32_t events) {
    // After finish the watch is gone, so nothing is modified.
    if (!done_) poller_.modify(watchId_, fd_, events);
}

void TConnection::send(std::span<const std::uint8_t> bytes) {
    if (done_ || bytes.empty()) return;
    // Bytes go out directly only when nothing is queued, so they never overtake queued bytes.
    if (unsentBytes() == 0) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // EAGAIN, EWOULDBLOCK and EINTR count as nothing sent, and the bytes are queued.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return finish("connection closed");
        const std::size_t sent = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (sent == bytes.size()) return;
        bytes = bytes.subspan(sent);
        // While closing, reading stays off.
        watch(closing_ ? EPOLLOUT : kReadEvents | EPOLLOUT);
    }
    out_.append(bytes);
    // A client that does not read must not make the service hold its bytes.
    if (static_cast<qint64>(out_.heldBytes()) > maxHeldBytes_) finish("does not read");
}

void TConnection::flush() {
    while (!out_.empty()) {
        iovec spans[kSpansPerWrite];
        msghdr message{};
        message.msg_iov = spans;
        // At most 16 blocks go to each sendmsg; the loop repeats until the queue is empty or the
        // socket is full.
        message.msg_iovlen = static_cast<std::size_t>(out_.gather(spans, kSpansPerWrite));
        const ssize_t n = ::sendmsg(fd_, &message, MSG_NOSIGNAL);
        if (n < 0) {
            // EPOLLOUT stays watched, so flush runs again once the socket is writable.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EINTR) continue;
            return finish("connection closed");
        }
        out_.consume(static_cast<std::size_t>(n));
    }
    if (closing_) return finish("connection closed");
    // With the queue empty, EPOLLOUT is dropped, since level-triggered epoll would otherwise
    // report writability on every turn.
    watch(kReadEvents);
}

void TConnection::readAvailable() {
    std::uint8_t buffer[kReadChunk];
    std::size_t total = 0;
    // A handler that closed the link reads nothing more.
    while (!done_ && !closing_ && total < kReadPerTurn) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0) return finish("connection closed");  // the peer closed
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EINTR) continue;
            return finish("connection closed");
        }
        total += static_cast<std::size_t>(n);
        // The handler may send, close or abort from inside receive, which is why the loop
        // condition rechecks done_ and closing_.
        handler_->receive({buffer, static_cast<std::size_t>(n)});
    }
}

void TConnection::onPoll(std::uint32_t events) {
    // Hang-up and error events go through readAvailable first, so data still pending reaches the
    // handler before recv reports the end. Only a closing connection finishes on them directly.
    if (!closing_ && (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))) readAvailable();
    else if (events & (EPOLLHUP | EPOLLERR)) return finish("connection closed");
    // A read may already have finished the connection.
    if (!done_ && (events & EPOLLOUT)) flush();
}

void TConnection::close() {
    if (done_ || closing_) return;
    if (unsentBytes() == 0) return finish("connection closed");
    // What was sent goes out first; nothing more is read meanwhile.
    closing_ = true;
    closingSince_ = steadyMs();
    // Only EPOLLOUT is watched, so nothing more is read. closingSince_ lets the owner cut a drain
    // that takes too long.
    watch(EPOLLOUT);
}

void TConnection::abort() { finish("connection closed"); }

void TConnection::finish(const char* reason) {
    if (done_) return;
    // done_ is set first, so any send, close or finish the handler makes from its close callback
    // returns at once.
    done_ = true;
    out_.clear();
    handler_->close(reason);
    poller_.remove(watchId_, fd_);
    ::close(fd_);
    // Called last: the owner may take the object away, so nothing after this touches members.
    finished_(this);
}

}  // namespace kf
