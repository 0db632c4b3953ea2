/*
 * Drives the master link with three Qt timers: retry fires the next attempt, countdown refreshes
 * the waiting seconds every second, and hang ends an attempt that stays silent for
 * kConnectTimeoutMs. Socket reports reach linkDown through socketClosed, and linkDown schedules
 * the next attempt after a delay taken from the back-off. greeted and loggedIn move the phase
 * forward, and stop halts all three timers. Every status change goes out through changed.
 */
#include "master/linkkeeper.h"

#include <QTimer>

#include <algorithm>
#include <string>

#include "core/log.h"
#include "net/tcplink.h"

namespace kf {

TLinkKeeper::TLinkKeeper(TTcpLink& tcp, TBackoffPolicy policy)
    : tcp_(tcp),
      backoff_(policy),
      retry_(std::make_unique<QTimer>()),
      countdown_(std::make_unique<QTimer>()),
      hang_(std::make_unique<QTimer>()) {
    retry_->setSingleShot(true);
    QObject::connect(retry_.get(), &QTimer::timeout, [this] { attempt(); });
    countdown_->setInterval(1000);
    QObject::connect(countdown_.get(), &QTimer::timeout, [this] { countDown(); });
    hang_->setSingleShot(true);
    hang_->setInterval(kConnectTimeoutMs);
    // A hang is handled like a refused connection: linkDown drops the socket and schedules the
    // next try.
    QObject::connect(hang_.get(), &QTimer::timeout, [this] {
        logLine("TCP C1 no answer in time");
        linkDown();
    });
}

TLinkKeeper::~TLinkKeeper() = default;

void TLinkKeeper::setAddress(const QString& host, std::uint16_t port) {
    host_ = host;
    port_ = port;
}

void TLinkKeeper::setPolicy(TBackoffPolicy policy) { backoff_ = TReconnectBackoff(policy); }

void TLinkKeeper::connectNow() {
    retry_->stop();
    attempt();
}

void TLinkKeeper::attempt() {
    countdown_->stop();
    ++attempts_;
    setPhase(TLinkPhase::connecting);
    hang_->start();
    tcp_.connect(host_, port_);
}

void TLinkKeeper::linkDown() {
    hang_->stop();
    // Returning while a retry is already due keeps an error and the disconnection after it from
    // taking a second delay from the back-off.
    if (stopped() || retry_->isActive()) return;
    const int delay = backoff_.nextDelayMs();
    logLine("TCP C1 next attempt in " + std::to_string(delay) + " ms");
    // Scheduled before the socket is dropped: a disconnection it reports finds the retry due.
    retry_->start(delay);
    countdown_->start();
    tcp_.disconnect();
    setPhase(TLinkPhase::waiting);
}

// An error comes before the socket has left the connected state; the
// disconnection that follows is the one that counts.
void TLinkKeeper::socketClosed() {
    if (!tcp_.active()) linkDown();
}

void TLinkKeeper::greeted() {
    hang_->stop();
    // Only a connecting link moves to greeted, so a greeting during a logged-in session does not
    // set the phase back.
    if (status_.phase == TLinkPhase::connecting) setPhase(TLinkPhase::greeted);
}

void TLinkKeeper::loggedIn() {
    backoff_.reset();
    status_.session = true;
    setPhase(TLinkPhase::loggedIn);
}

void TLinkKeeper::stop(TLinkPhase why) {
    retry_->stop();
    countdown_->stop();
    hang_->stop();
    tcp_.disconnect();
    status_.session = false;
    setPhase(why);
}

void TLinkKeeper::setHeld(bool held) {
    if (status_.held == held) return;
    status_.held = held;
    publish();
}

void TLinkKeeper::setPhase(TLinkPhase phase) {
    status_.phase = phase;
    // Rounded up to whole seconds: 2500 ms left shows 3.
    status_.secondsLeft = phase == TLinkPhase::waiting ? (retry_->remainingTime() + 999) / 1000 : 0;
    publish();
}

void TLinkKeeper::countDown() {
    if (!retry_->isActive()) return;
    // The max keeps the count at 1 when the timer reports 0 ms left.
    status_.secondsLeft = std::max(1, (retry_->remainingTime() + 999) / 1000);
    publish();
}

void TLinkKeeper::publish() {
    if (changed) changed(status_);
}

}  // namespace kf
