/*
 * The constructor bounds the policy: base at least 1, cap at least base, and jitter within 0..0.9,
 * so the random factor stays positive.
 */
#include "master/backoff.h"

#include <algorithm>
#include <cmath>

namespace kf {

TReconnectBackoff::TReconnectBackoff(TBackoffPolicy policy, std::uint64_t seed) : policy_(policy), random_(seed) {
    policy_.baseMs = std::max(1, policy_.baseMs);
    policy_.capMs = std::max(policy_.baseMs, policy_.capMs);
    policy_.jitter = std::clamp(policy_.jitter, 0.0, 0.9);
}

int TReconnectBackoff::nextDelayMs() {
    // Doubling stops once the cap is reached; the shift never overflows.
    double nominal = policy_.baseMs;
    // With the defaults after three failures: 1000 doubles to 8000. After five failures, it
    // reaches 32000.
    for (int i = 0; i < failures_ && nominal < policy_.capMs; ++i) nominal *= 2;
    // The cap then trims the 32000 to 30000.
    nominal = std::min<double>(nominal, policy_.capMs);
    ++failures_;
    std::uniform_real_distribution<double> spread(1.0 - policy_.jitter, 1.0 + policy_.jitter);
    // A jitter of 0.25 spreads 8000 over 6000..10000.
    return std::max(1, static_cast<int>(std::lround(nominal * spread(random_))));
}

}  // namespace kf
