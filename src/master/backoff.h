#pragma once
// The delay before the master link tries again after a refused connection, a
// lost one or a stream out of step. It doubles from the base up to the cap,
// and each delay is spread by a random share either way, so that many
// clients cut off together by a restarting service do not all come back in
// the same instant. A successful login starts the count again.

#include <cstdint>
#include <random>

namespace kf {

struct TBackoffPolicy {
    int baseMs = 1000;    // the first delay
    int capMs = 30000;    // the doubling stops here
    double jitter = 0.25;  // each delay is spread by up to this share either way
};

class TReconnectBackoff {
public:
    explicit TReconnectBackoff(TBackoffPolicy policy = {}, std::uint64_t seed = std::random_device{}());

    // The delay before the next attempt; each call counts one more failure.
    int nextDelayMs();
    // After a successful login: the next failure waits the base delay again.
    void reset() { failures_ = 0; }
    int failures() const { return failures_; }
    const TBackoffPolicy& policy() const { return policy_; }

private:
    TBackoffPolicy policy_;
    std::mt19937_64 random_;
    int failures_ = 0;
};

}  // namespace kf
