/*
 * Drives one non-blocking socket from poller events. Readable data goes to the session in chunks,
 * capped per turn. A send writes to the socket directly and buffers the rest, and EPOLLOUT is
 * watched only while bytes wait. close() drains the buffer before ending. finish() is the one
 * teardown: it closes the session, unwatches and closes the fd, releases the address slot and
 * tells the owner. done_ makes every later call do nothing.
 */
#include "service/master/connection.h"

#include "service/master/hub.h"

#include <cerrno>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kf {

namespace {
constexpr std::size_t kReadChunk = 4096;
// Bytes read per readiness report: one busy client cannot hold the loop.
constexpr std::size_t kReadPerTurn = 64 * 1024;
// A buffer grown by a burst is given back once it has drained.
constexpr std::size_t kKeptBuffer = 4096;
constexpr std::uint32_t kReadEvents = EPOLLIN | EPOLLRDHUP;
}  // namespace

TMasterConnection::TMasterConnection(int fd, TMasterHub& hub, TPoller& poller, QString address, TFinished finished)
    : hub_(hub), poller_(poller), fd_(fd), address_(std::move(address)), finished_(std::move(finished)) {
    session_ = std::make_unique<TMasterSession>(hub_, *this, address_);
}

TMasterConnection::~TMasterConnection() {
    // The session goes first, while the link it was given still exists.
    session_.reset();
    // When done_ is set, finish() has already released the socket and the address slot; otherwise
    // the destructor does it here.
    if (!done_) {
        if (watchId_ != 0) poller_.remove(watchId_, fd_);
        ::close(fd_);
        hub_.limits().closeConnection(address_);
    }
}

bool TMasterConnection::start() {
    watchId_ = poller_.add(fd_, kReadEvents, this);
    if (watchId_ == 0) return false;
    session_->start();
    return true;
}

void TMasterConnection::watch(std::uint32_t events) {
    if (!done_) poller_.modify(watchId_, fd_, events);
}

void TMasterConnection::send(std::span<const std::uint8_t> bytes) {
    if (done_ || bytes.empty()) return;
    // The socket is written directly only when nothing is buffered, so bytes already queued always
    // go out before newer ones.
    if (unsent() == 0) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // EAGAIN, EWOULDBLOCK and EINTR leave the bytes for the buffer; any other error ends the
        // connection.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return finish();
        const std::size_t sent = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (sent == bytes.size()) return;
        bytes = bytes.subspan(sent);
        // While closing, only EPOLLOUT is watched, so no further input is read.
        watch(closing_ ? EPOLLOUT : kReadEvents | EPOLLOUT);
    }
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    // A client that does not read must not make the service hold its bytes.
    if (static_cast<qint64>(unsent()) > hub_.settings().maxUnsentBytes) {
        session_->close("does not read");
        abort();
    }
}

void TMasterConnection::flush() {
    while (unsent() > 0) {
        // outStart_ moves past the bytes sent instead of erasing them from the front of the
        // vector.
        const ssize_t n = ::send(fd_, out_.data() + outStart_, unsent(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EINTR) continue;
            return finish();
        }
        outStart_ += static_cast<std::size_t>(n);
    }
    out_.clear();
    outStart_ = 0;
    if (out_.capacity() > kKeptBuffer) out_.shrink_to_fit();
    // A pending close completes here, once the buffer has drained.
    if (closing_) return finish();
    watch(kReadEvents);
}

void TMasterConnection::readAvailable() {
    std::uint8_t buffer[kReadChunk];
    std::size_t total = 0;
    while (!done_ && !session_->isClosed() && total < kReadPerTurn) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0) return finish();  // the client closed
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EINTR) continue;
            return finish();
        }
        total += static_cast<std::size_t>(n);
        session_->receive({buffer, static_cast<std::size_t>(n)});
    }
}

void TMasterConnection::onPoll(std::uint32_t events) {
    // Hang-up and error go through readAvailable while reading, so recv returns zero or fails and
    // calls finish; while closing they end the connection directly.
    if (!closing_ && (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))) readAvailable();
    else if (events & (EPOLLHUP | EPOLLERR)) return finish();
    if (!done_ && (events & EPOLLOUT)) flush();
}

void TMasterConnection::close() {
    if (done_ || closing_) return;
    if (unsent() == 0) return finish();
    // What was sent goes out first; nothing more is read meanwhile.
    closing_ = true;
    closingSince_ = hub_.nowMs();
    watch(EPOLLOUT);
}

void TMasterConnection::abort() { finish(); }

void TMasterConnection::finish() {
    if (done_) return;
    done_ = true;
    session_->close("connection closed");
    poller_.remove(watchId_, fd_);
    ::close(fd_);
    hub_.limits().closeConnection(address_);
    finished_(this);
}

}  // namespace kf
