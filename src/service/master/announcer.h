#pragma once
// Tells the users online that someone came online (`userConnected`).
//
// Every login is one record to everyone else, so a storm of n logins (all
// clients coming back after a restart) costs n * n records. The announcer
// bounds that: at most `announceRate` logins per second (with a burst of
// `announceBurst`) are told to everyone; the others only to the newcomer's
// team mates online, the people a line about them concerns most. Logins of
// one event-loop turn are gathered and each recipient gets them in one write.

#include "service/master/settings.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

namespace kf {

class TMasterSession;
class TRegistry;

class TAnnouncer : public QObject {
    Q_OBJECT
public:
    // `nowMs` is the hub's monotonic clock.
    TAnnouncer(const TMasterSettings& settings, const TRegistry& online, std::function<qint64()> nowMs,
               QObject* parent = nullptr);

    void announce(const TMasterSession& newcomer);

    struct TCounts {
        qint64 logins = 0;
        qint64 toEveryone = 0;  // logins told to everyone online
        qint64 records = 0;     // `userConnected` records sent
    };
    const TCounts& counts() const { return counts_; }

private:
    struct TPending {
        std::int32_t playerId = 0;
        std::int32_t teamId = 0;
        std::vector<std::uint8_t> record;
    };

    bool takeBroadcast();
    void flush();
    void sendToTeam(const TPending& p);

    const TMasterSettings& settings_;
    const TRegistry& online_;
    std::function<qint64()> nowMs_;
    QTimer flushTimer_;
    std::vector<TPending> pending_;
    double tokens_ = 0;
    qint64 tokensAt_ = 0;
    TCounts counts_;
};

}  // namespace kf
