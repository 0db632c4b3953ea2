#include "service/master/hub.h"

#include "proto/servicenotice.h"
#include "service/master/session.h"
#include "service/store/store.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcMaster, "kf.service.master", QtInfoMsg)

namespace kf {

namespace {
constexpr int kSweepIntervalMs = 1000;
}

TMasterHub::TMasterHub(TStore& store, TMasterSettings settings, QObject* parent)
    : QObject(parent),
      store_(store),
      settings_(std::move(settings)),
      hasher_(settings_.passwordCost, settings_.hashThreads),
      authQueue_(settings_.hashThreads),
      limits_(settings_),
      announcer_(settings_, online_, [this] { return nowMs(); }, this),
      publicChat_(online_, this) {
    clock_.start();
    // Short timeouts (tests) are checked often enough to keep their meaning.
    const int shortest = std::min(settings_.idleTimeoutMs, settings_.loginTimeoutMs);
    sweepTimer_.setInterval(std::clamp(shortest / 4, 10, kSweepIntervalMs));
    connect(&sweepTimer_, &QTimer::timeout, this, &TMasterHub::sweep);
    sweepTimer_.start();
}

TMasterHub::~TMasterHub() {
    // Answers still on the hasher's threads report to sessions that are gone.
    hasher_.waitForDone();
}

void TMasterHub::sessionStarted(TMasterSession* session) { sessions_.insert(session); }

void TMasterHub::sessionEnded(TMasterSession* session) {
    sessions_.erase(session);
    online_.remove(session);
}

void TMasterHub::sessionLoggedIn(TMasterSession* session) {
    TMasterSession* before = online_.add(session);
    if (before) {
        // The same player logged in again (often a client that lost its
        // connection before the service noticed): the old session goes, and
        // the player was online all along, so nobody is told again.
        before->send(makeServiceNotice(TServiceNotice::displaced));
        before->close("logged in again elsewhere");
        return;
    }
    announcer_.announce(*session);
}

void TMasterHub::sessionChangedTeam(TMasterSession* session, std::int32_t oldTeam) {
    online_.moveTeam(session, oldTeam);
}

QString TMasterHub::whereIs(std::int32_t playerId) const {
    return isOnline(playerId) ? QStringLiteral("Lobby") : QStringLiteral("Offline");
}

const TStartCounts& TMasterHub::startCounts() {
    const qint64 now = nowMs();
    if (!countsRead_ || now - countsAt_ >= settings_.startCountsMaxAgeMs) {
        counts_ = store_.startCounts();
        countsRead_ = true;
        countsAt_ = now;
    }
    return counts_;
}

void TMasterHub::closeAll() {
    const std::vector<TMasterSession*> all(sessions_.begin(), sessions_.end());
    const TReservedToClient stopping = makeServiceNotice(TServiceNotice::stopping);
    for (TMasterSession* s : all) {
        s->send(stopping);
        s->close("service stopping");
    }
}

void TMasterHub::sweep() {
    const qint64 now = nowMs();
    std::vector<TMasterSession*> silent;
    for (TMasterSession* s : sessions_) {
        const int limit = s->isLoggedIn() ? settings_.idleTimeoutMs : settings_.loginTimeoutMs;
        if (now - s->lastHeard() >= limit) silent.push_back(s);
    }
    for (TMasterSession* s : silent) s->close("silent too long");
    limits_.prune(now);
}

}  // namespace kf
