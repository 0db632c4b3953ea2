#pragma once
// What one peer address may do: how many connections it holds, how many
// registrations it may start in a window, and how long the answers to its
// logins wait after repeated failures. Times are milliseconds of a
// monotonic clock, passed in so that the rules can be checked without waiting;
// an event at t counts while now - t is less than the window.

#include "service/net/settings.h"

#include <QHashFunctions>
#include <QString>

#include <deque>
#include <unordered_map>

namespace kf {

class TAddressLimits {
public:
    explicit TAddressLimits(const TNetSettings& settings) : settings_(settings) {}

    // Counts a new connection; false (and nothing counted) when the address
    // or the service is at its limit.
    bool openConnection(const QString& address);
    void closeConnection(const QString& address);
    int connections(const QString& address) const;
    int totalConnections() const { return total_; }

    // Counts a registration attempt; false when the address used up its window.
    bool startRegistration(const QString& address, qint64 now);
    // Milliseconds until the address may start another registration (0: now).
    qint64 registrationWaitMs(const QString& address, qint64 now) const;

    void loginFailed(const QString& address, qint64 now);
    // How long the answer to a login from this address should take at least.
    int loginDelayMs(const QString& address, qint64 now) const;

    // Forgets what lies outside every window, so quiet addresses cost nothing.
    void prune(qint64 now);
    std::size_t trackedAddresses() const { return addresses_.size(); }

private:
    struct TAddress {
        int connections = 0;
        std::deque<qint64> registrations;  // start times within the window
        std::deque<qint64> failures;       // failure times within the window
    };

    // Drops the times at or before `limit`.
    static void dropBefore(std::deque<qint64>& times, qint64 limit);
    // Failures after `since`.
    int failuresSince(const TAddress& a, qint64 since) const;

    const TNetSettings& settings_;
    std::unordered_map<QString, TAddress> addresses_;
    int total_ = 0;
};

}  // namespace kf
