#pragma once
// Keeps the master link open: the first connection, every further attempt
// after a refused or lost connection (or a stream out of step) with a
// growing, jittered delay, a time limit on an attempt that hangs, and the
// link's state for the player (linkstate.h). Two outcomes close it for good
// until the player acts: a version the service does not accept, and a
// session taken over by another client.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "master/backoff.h"
#include "master/linkstate.h"

class QTimer;

namespace kf {

class TTcpLink;

class TLinkKeeper {
public:
    static constexpr int kConnectTimeoutMs = 10000;

    TLinkKeeper(TTcpLink& tcp, TBackoffPolicy policy = {});
    ~TLinkKeeper();
    TLinkKeeper(const TLinkKeeper&) = delete;
    TLinkKeeper& operator=(const TLinkKeeper&) = delete;

    void setAddress(const QString& host, std::uint16_t port);
    void setPolicy(TBackoffPolicy policy);

    // The first attempt, or a new one at once (the player pressed Login while
    // waiting, or logs in again after being displaced). The back-off count goes on.
    void connectNow();
    // The connection is gone or useless: dropped, and the next attempt is
    // scheduled. Nothing happens while stopped or while a retry is already due.
    void linkDown();
    // The socket reported an error or a disconnection: the link is down once
    // the socket says it is no longer connecting or connected.
    void socketClosed();
    void greeted();
    void loggedIn();  // also starts the back-off count again
    // Closed for good (outdated, displaced, refused): no attempt until connectNow.
    void stop(TLinkPhase why);

    // A login or registration waits for the greeting (the texts say so).
    void setHeld(bool held);

    const TLinkStatus& status() const { return status_; }
    bool stopped() const {
        return status_.phase == TLinkPhase::outdated || status_.phase == TLinkPhase::displaced ||
               status_.phase == TLinkPhase::refused;
    }
    // Attempts made since the program started.
    int attempts() const { return attempts_; }

    // Called on every change of the status, and each second while waiting.
    std::function<void(const TLinkStatus&)> changed;

private:
    void setPhase(TLinkPhase phase);
    void publish();
    void attempt();
    void countDown();

    TTcpLink& tcp_;
    TReconnectBackoff backoff_;
    std::unique_ptr<QTimer> retry_;      // single shot: the next attempt
    std::unique_ptr<QTimer> countdown_;  // each second while waiting: the status's seconds
    std::unique_ptr<QTimer> hang_;       // single shot: an attempt that neither connects nor fails
    QString host_;
    std::uint16_t port_ = 0;
    TLinkStatus status_;
    int attempts_ = 0;
};

}  // namespace kf
