#pragma once
// One accepted TCP connection: a non-blocking socket watched by the poller,
// and the handler that speaks its protocol. Bytes from the socket go to the
// handler; the handler's bytes go out at once, and what the socket does not
// take waits in a send queue that frees what has gone out; the memory it
// holds is bounded. When the connection ends it tells
// its owner, which deletes it later (never inside one of its own calls).

#include "service/net/link.h"
#include "service/net/poller.h"
#include "service/net/sendqueue.h"

#include <QString>

#include <functional>
#include <memory>

namespace kf {

class TConnection final : public TLink, public TPollTarget {
public:
    using TFinished = std::function<void(TConnection*)>;

    // Takes the socket; `maxHeldBytes` caps the memory of what waits for the peer.
    TConnection(int fd, TPoller& poller, QString address, qint64 maxHeldBytes, const TLinkHandlerFactory& makeHandler,
                TFinished finished);
    ~TConnection() override;
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    // Starts watching the socket and lets the handler greet; false when the
    // socket cannot be watched.
    bool start();
    const QString& address() const { return address_; }

    void send(std::span<const std::uint8_t> bytes) override;
    void close() override;
    void onPoll(std::uint32_t events) override;

    // Ends at once, dropping what was not sent.
    void abort();
    bool isClosing() const { return closing_; }
    qint64 closingSince() const { return closingSince_; }

    // Bytes waiting for the peer, and the memory kept for them.
    std::size_t unsentBytes() const { return out_.size(); }
    std::size_t heldBytes() const { return out_.heldBytes(); }

private:
    void readAvailable();
    void flush();
    void watch(std::uint32_t events);
    void finish(const char* reason);

    TPoller& poller_;
    int fd_;
    QString address_;
    qint64 maxHeldBytes_;
    TFinished finished_;
    std::unique_ptr<TLinkHandler> handler_;
    std::uint64_t watchId_ = 0;
    TSendQueue out_;
    bool closing_ = false;
    qint64 closingSince_ = 0;
    bool done_ = false;
};

// Milliseconds of a monotonic clock; the connections' and listener's time.
qint64 steadyMs();

}  // namespace kf
