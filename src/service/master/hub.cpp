/*
 * Builds the master state the sessions share, and runs the periodic sweep. A second login of the
 * same player displaces the old session instead of being announced. When the store signals a
 * change, team names and cached start counts are dropped, and fresh facts of every online player
 * are asked for.
 */
#include "service/master/hub.h"

#include "proto/servicenotice.h"
#include "service/master/session.h"
#include "service/store/storeworker.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcMaster, "kf.service.master", QtInfoMsg)

namespace kf {

namespace {
constexpr int kSweepIntervalMs = 1000;
}

// Members are made in declaration order, and settings_ comes before the hasher, queue, limits and
// announcer that read it.
TMasterHub::TMasterHub(TStoreWorker& store, TMasterSettings settings, QObject* parent)
    : QObject(parent),
      store_(store),
      settings_(std::move(settings)),
      hasher_(settings_.passwordCost, settings_.hashThreads),
      authQueue_(settings_.hashThreads),
      limits_(settings_),
      announcer_(settings_, registry_, [this] { return nowMs(); }, this),
      publicChat_(registry_, this) {
    clock_.start();
    // Short timeouts (tests) are checked often enough to keep their meaning.
    const int shortest = std::min(settings_.idleTimeoutMs, settings_.loginTimeoutMs);
    // The sweep runs every quarter of the shorter timeout, clamped to 10..1000 ms: a 200 ms login
    // timeout gives a sweep every 50 ms.
    sweepTimer_.setInterval(std::clamp(shortest / 4, 10, kSweepIntervalMs));
    connect(&sweepTimer_, &QTimer::timeout, this, &TMasterHub::sweep);
    sweepTimer_.start();
    store_.setWatchInterval(settings_.storeWatchIntervalMs);
    connect(&store_, &TStoreWorker::changed, this, &TMasterHub::refreshFacts);
}

TMasterHub::~TMasterHub() {
    // Answers still on the hasher's threads report to sessions that are gone.
    hasher_.waitForDone();
}

void TMasterHub::sessionLoggedIn(TMasterSession* session) {
    TMasterSession* before = registry_.add(session);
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

QString TMasterHub::whereIs(std::int32_t playerId) const {
    return isOnline(playerId) ? QStringLiteral("Lobby") : QStringLiteral("Offline");
}

bool TMasterHub::startCountsStale() const {
    return !countsRead_ || nowMs() - countsAt_ >= settings_.startCountsMaxAgeMs;
}

void TMasterHub::setStartCounts(TStartCounts counts) {
    counts_ = std::move(counts);
    countsRead_ = true;
    countsAt_ = nowMs();
}

void TMasterHub::refreshFacts() {
    registry_.forgetTeams();
    // With countsRead_ cleared, startCountsStale() turns true, so the next login reads the counts
    // again.
    countsRead_ = false;
    const std::vector<std::int32_t> ids = registry_.playerIds();
    if (ids.empty()) return;
    store_.run<std::vector<TPlayerFacts>>(
        this,
        [ids](TStore& store) { return store.playerFacts(ids); },
        [this](const std::vector<TPlayerFacts>& all) {
            for (const TPlayerFacts& facts : all)
                if (TMasterSession* session = registry_.find(facts.playerId)) session->updateFacts(facts);
        });
}

void TMasterHub::closeAll() {
    // The sessions are copied before the loop, so closes that change the registry do not disturb
    // it.
    const std::vector<TMasterSession*> all(registry_.sessions().begin(), registry_.sessions().end());
    const TReservedToClient stopping = makeServiceNotice(TServiceNotice::stopping);
    for (TMasterSession* s : all) {
        s->send(stopping);
        s->close("service stopping");
    }
}

void TMasterHub::sweep() {
    const qint64 now = nowMs();
    // Silent sessions are collected first and closed afterwards, so the registry is not changed
    // while it is walked.
    std::vector<TMasterSession*> silent;
    for (TMasterSession* s : registry_.sessions()) {
        // Logged-in sessions get idleTimeoutMs and others loginTimeoutMs, counted from when each
        // was last heard.
        const int limit = s->isLoggedIn() ? settings_.idleTimeoutMs : settings_.loginTimeoutMs;
        if (now - s->lastHeard() >= limit) silent.push_back(s);
    }
    for (TMasterSession* s : silent) s->close("silent too long");
    limits_.prune(now);
}

}  // namespace kf
