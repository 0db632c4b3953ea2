#pragma once
// One accepted TCP connection of the master server: a non-blocking socket
// watched by the poller, and its session. Bytes from the socket go to the
// session; the session's bytes go out at once, and what the socket does not
// take waits in a buffer of bounded size. When the connection ends it tells
// its owner, which deletes it later (never inside one of its own calls).

#include "service/master/poller.h"
#include "service/master/session.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kf {

class TMasterHub;

class TMasterConnection final : public TSessionLink, public TPollTarget {
public:
    using TFinished = std::function<void(TMasterConnection*)>;

    // Takes the socket; its place in hub.limits() for `address` is already counted.
    TMasterConnection(int fd, TMasterHub& hub, TPoller& poller, QString address, TFinished finished);
    ~TMasterConnection() override;
    TMasterConnection(const TMasterConnection&) = delete;
    TMasterConnection& operator=(const TMasterConnection&) = delete;

    // Starts watching the socket and greets; false when the socket cannot be watched.
    bool start();
    TMasterSession& session() { return *session_; }

    void send(std::span<const std::uint8_t> bytes) override;
    void close() override;
    void onPoll(std::uint32_t events) override;

    // Ends at once, dropping what was not sent.
    void abort();
    bool isClosing() const { return closing_; }
    qint64 closingSince() const { return closingSince_; }

private:
    void readAvailable();
    void flush();
    std::size_t unsent() const { return out_.size() - outStart_; }
    void watch(std::uint32_t events);
    void finish();

    TMasterHub& hub_;
    TPoller& poller_;
    int fd_;
    QString address_;
    TFinished finished_;
    std::unique_ptr<TMasterSession> session_;
    std::uint64_t watchId_ = 0;
    std::vector<std::uint8_t> out_;
    std::size_t outStart_ = 0;
    bool closing_ = false;
    qint64 closingSince_ = 0;
    bool done_ = false;
};

}  // namespace kf
