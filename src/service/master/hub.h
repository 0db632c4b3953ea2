#pragma once
// What the sessions of one master server share: the store, the password
// hasher, the per-address limits, who is online, the `userConnected`
// announcements, public chat and the start screen's counts. It also closes sessions that
// have gone silent. Everything here runs on the service's one event-loop
// thread; only the password work runs on the hasher's threads.

#include "service/master/announcer.h"
#include "service/master/authqueue.h"
#include "service/master/online.h"
#include "service/master/publicchat.h"
#include "service/master/settings.h"
#include "service/net/addresslimits.h"
#include "service/store/password.h"
#include "service/store/storetypes.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>

#include <unordered_set>

Q_DECLARE_LOGGING_CATEGORY(lcMaster)

namespace kf {

class TMasterSession;
class TStore;

class TMasterHub : public QObject {
    Q_OBJECT
public:
    // The store stays open and owned by the caller for the hub's life.
    TMasterHub(TStore& store, TMasterSettings settings, QObject* parent = nullptr);
    ~TMasterHub() override;

    const TMasterSettings& settings() const { return settings_; }
    TStore& store() { return store_; }
    TPasswordHasher& hasher() { return hasher_; }
    // Every login check and registration hash goes through here (see authqueue.h).
    TAuthQueue& authQueue() { return authQueue_; }
    TAddressLimits& limits() { return limits_; }
    const TAnnouncer& announcer() const { return announcer_; }
    TPublicChat& publicChat() { return publicChat_; }
    // Milliseconds since the hub was made, never going back.
    qint64 nowMs() const { return clock_.elapsed(); }

    // Sessions tell the hub when they start, log in, change team and end.
    void sessionStarted(TMasterSession* session);
    void sessionEnded(TMasterSession* session);
    void sessionLoggedIn(TMasterSession* session);
    void sessionChangedTeam(TMasterSession* session, std::int32_t oldTeam);

    int sessionCount() const { return static_cast<int>(sessions_.size()); }
    int usersOnline() const { return online_.count(); }
    bool isOnline(std::int32_t playerId) const { return online_.find(playerId) != nullptr; }
    const TOnlineIndex& online() const { return online_; }
    // Where a player is, as "/info" tells it: "Lobby" while online (rooms
    // and matches are not served yet), "Offline" otherwise.
    QString whereIs(std::int32_t playerId) const;

    // Read again from the store when older than startCountsMaxAgeMs, so a
    // login storm does not count every account once per login.
    const TStartCounts& startCounts();
    // A registration adds one player to the counts without reading them all
    // again (a new account has no nation yet).
    void accountCreated() { ++counts_.totalPlayers; }

    // Closes every session (shutdown).
    void closeAll();
    // Closes sessions silent for too long and forgets stale address windows;
    // a timer calls it about once a second.
    void sweep();

private:
    TStore& store_;
    const TMasterSettings settings_;
    QElapsedTimer clock_;
    TPasswordHasher hasher_;
    TAuthQueue authQueue_;
    TAddressLimits limits_;
    TOnlineIndex online_;
    TAnnouncer announcer_;
    TPublicChat publicChat_;
    std::unordered_set<TMasterSession*> sessions_;
    QTimer sweepTimer_;

    TStartCounts counts_;
    bool countsRead_ = false;
    qint64 countsAt_ = 0;
};

}  // namespace kf
