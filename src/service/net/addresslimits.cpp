/*
 * Keeps per-address counters in one map keyed by the address string: a live connection count, plus
 * deques of registration start times and login failure times. Times are appended as they come, so
 * on a monotonic clock each deque stays oldest first. Calls that record something create the entry
 * through operator[], while queries use find and treat an unknown address as clean. Old times are
 * dropped lazily when the same address records again, and prune sweeps every entry, erasing those
 * left empty. total_ is the sum of all connection counts, kept in step by open and close.
 */
#include "service/net/addresslimits.h"

#include <algorithm>

namespace kf {

namespace {
// Failures beyond this many in a window change nothing more (the delay is capped).
constexpr std::size_t kMaxFailuresKept = 64;
}

bool TAddressLimits::openConnection(const QString& address) {
    TAddress& a = addresses_[address];
    // The entry is created even when the connection is refused; prune erases it later, since it
    // holds no connections and no times.
    if (a.connections >= settings_.maxConnectionsPerAddress || total_ >= settings_.maxConnections) return false;
    ++a.connections;
    ++total_;
    return true;
}

void TAddressLimits::closeConnection(const QString& address) {
    auto it = addresses_.find(address);
    // Closing an unknown address, or one already at zero, changes nothing, so an extra close
    // cannot drive total_ below the real count.
    if (it == addresses_.end() || it->second.connections == 0) return;
    --it->second.connections;
    --total_;
}

int TAddressLimits::connections(const QString& address) const {
    auto it = addresses_.find(address);
    return it == addresses_.end() ? 0 : it->second.connections;
}

bool TAddressLimits::startRegistration(const QString& address, qint64 now) {
    TAddress& a = addresses_[address];
    // Times at or before now minus the window leave. With a window of 60000 and now 100000, a
    // start at 40000 is dropped and one at 40001 still counts.
    dropBefore(a.registrations, now - settings_.registrationWindowMs);
    if (static_cast<int>(a.registrations.size()) >= settings_.registrationsPerWindow) return false;
    a.registrations.push_back(now);
    return true;
}

qint64 TAddressLimits::registrationWaitMs(const QString& address, qint64 now) const {
    const auto it = addresses_.find(address);
    if (it == addresses_.end()) return 0;
    const std::deque<qint64>& times = it->second.registrations;
    const auto n = static_cast<int>(times.size());
    // Fewer starts than the limit means another may start now.
    if (n < settings_.registrationsPerWindow || n == 0) return 0;
    // The oldest start that keeps the address at its limit leaves the window first.
    const qint64 leaves = times[static_cast<std::size_t>(n - settings_.registrationsPerWindow)] +
                          settings_.registrationWindowMs;
    // With a limit of 3, a window of 60000 and starts [1000, 2000, 3000], the index is 0, so
    // leaves is 61000; at now 5000 the wait is 56000.
    return leaves > now ? leaves - now : 0;
}

void TAddressLimits::loginFailed(const QString& address, qint64 now) {
    TAddress& a = addresses_[address];
    dropBefore(a.failures, now - settings_.loginFailureWindowMs);
    a.failures.push_back(now);
    // Only the newest 64 failures are kept, so a flood cannot grow the deque without bound.
    if (a.failures.size() > kMaxFailuresKept) a.failures.pop_front();
}

int TAddressLimits::failuresSince(const TAddress& a, qint64 since) const {
    // Strictly after `since`, which matches dropBefore removing times at or before its limit.
    return static_cast<int>(std::count_if(a.failures.begin(), a.failures.end(), [since](qint64 t) { return t > since; }));
}

int TAddressLimits::loginDelayMs(const QString& address, qint64 now) const {
    auto it = addresses_.find(address);
    if (it == addresses_.end()) return 0;
    // With 3 free failures and 5 in the window, beyond is 2.
    const int beyond = failuresSince(it->second, now - settings_.loginFailureWindowMs) - settings_.freeLoginFailures;
    if (beyond < 0) return 0;
    qint64 delay = settings_.firstLoginDelayMs;
    // The delay doubles once per failure beyond the free ones, and stops doubling once it reaches
    // the cap, so a large count cannot overflow. With a first delay of 1000 and beyond 2, the
    // result is 4000; with beyond 0 it is the first delay.
    for (int i = 0; i < beyond && delay < settings_.maxLoginDelayMs; ++i) delay *= 2;
    return static_cast<int>(std::min<qint64>(delay, settings_.maxLoginDelayMs));
}

// Each deque is oldest first, so popping stops at the first time that still counts.
void TAddressLimits::dropBefore(std::deque<qint64>& times, qint64 limit) {
    while (!times.empty() && times.front() <= limit) times.pop_front();
}

void TAddressLimits::prune(qint64 now) {
    for (auto it = addresses_.begin(); it != addresses_.end();) {
        TAddress& a = it->second;
        dropBefore(a.registrations, now - settings_.registrationWindowMs);
        dropBefore(a.failures, now - settings_.loginFailureWindowMs);
        // Addresses that still hold connections are kept even with no times left.
        if (a.connections == 0 && a.registrations.empty() && a.failures.empty())
            it = addresses_.erase(it);
        else
            ++it;
    }
}

}  // namespace kf
