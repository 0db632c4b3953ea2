#pragma once
// What the sessions of one master server share, each a piece of its own:
// the registry of who is online (registry.h), the store's thread
// (storeworker.h), the password hasher and its queue (authqueue.h), the
// per-address limits (service/net), the `userConnected` announcements,
// public chat and the outbox of lines for other sessions. The hub wires them together, keeps the start screen's counts,
// closes sessions that have gone silent and reads the facts of the players
// online again when another process changed the store. Everything here runs
// on the service's event-loop thread, which never waits for the store.

#include "service/master/announcer.h"
#include "service/master/authqueue.h"
#include "service/master/outbox.h"
#include "service/master/publicchat.h"
#include "service/master/registry.h"
#include "service/master/settings.h"
#include "service/net/addresslimits.h"
#include "service/store/password.h"
#include "service/store/storetypes.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcMaster)

namespace kf {

class TMasterSession;
class TStoreWorker;

class TMasterHub : public QObject {
    Q_OBJECT
public:
    // The store's worker runs, owned by the caller, for the hub's life.
    TMasterHub(TStoreWorker& store, TMasterSettings settings, QObject* parent = nullptr);
    ~TMasterHub() override;

    const TMasterSettings& settings() const { return settings_; }
    TStoreWorker& store() { return store_; }
    TPasswordHasher& hasher() { return hasher_; }
    // Every password check and hash goes through here (see authqueue.h).
    TAuthQueue& authQueue() { return authQueue_; }
    TAddressLimits& limits() { return limits_; }
    const TAnnouncer& announcer() const { return announcer_; }
    TPublicChat& publicChat() { return publicChat_; }
    TOutbox& outbox() { return outbox_; }
    TRegistry& registry() { return registry_; }
    const TRegistry& registry() const { return registry_; }
    // Milliseconds since the hub was made, never going back.
    qint64 nowMs() const { return clock_.elapsed(); }

    // Sessions tell the hub when they start, log in, change team and end.
    void sessionStarted(TMasterSession* session) { registry_.started(session); }
    void sessionEnded(TMasterSession* session) {
        registry_.ended(session);
        outbox_.forget(session);
    }
    void sessionLoggedIn(TMasterSession* session);
    void sessionChangedTeam(TMasterSession* session, std::int32_t oldTeam) { registry_.moveTeam(session, oldTeam); }

    int sessionCount() const { return static_cast<int>(registry_.sessions().size()); }
    int usersOnline() const { return registry_.count(); }
    bool isOnline(std::int32_t playerId) const { return registry_.find(playerId) != nullptr; }
    // Where a player is, as "/info" tells it: "Lobby" while online (rooms
    // and matches are not served yet), "Offline" otherwise.
    QString whereIs(std::int32_t playerId) const;

    // The start screen's counts are read again (on the store's thread, with
    // a login) when older than startCountsMaxAgeMs, so a login storm does
    // not count every account once per login.
    bool startCountsStale() const;
    void setStartCounts(TStartCounts counts);
    const TStartCounts& startCounts() const { return counts_; }
    // A registration adds one player to the counts without reading them all
    // again (a new account has no nation yet).
    void accountCreated() { ++counts_.totalPlayers; }

    // Closes every session (shutdown).
    void closeAll();
    // Closes sessions silent for too long and forgets stale address windows;
    // a timer calls it about once a second.
    void sweep();

private:
    // Another process changed the store: the facts of everyone online are
    // read again, and team names asked again.
    void refreshFacts();

    TStoreWorker& store_;
    const TMasterSettings settings_;
    QElapsedTimer clock_;
    TPasswordHasher hasher_;
    TAuthQueue authQueue_;
    TAddressLimits limits_;
    TRegistry registry_;
    TAnnouncer announcer_;
    TPublicChat publicChat_;
    TOutbox outbox_;
    QTimer sweepTimer_;

    TStartCounts counts_;
    bool countsRead_ = false;
    qint64 countsAt_ = 0;
};

}  // namespace kf
