// The reconnect delay: doubling from the base to the cap, spread by the
// jitter either way, started again by reset.

#include <gtest/gtest.h>

#include <set>

#include "master/backoff.h"

using namespace kf;

namespace {

TEST(ReconnectBackoff, DoublesUpToTheCapWithinTheJitter) {
    const TBackoffPolicy p{1000, 30000, 0.25};
    // Nominal delays of the first ten failures.
    const int nominal[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000, 30000};
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        TReconnectBackoff b(p, seed);
        for (int i = 0; i < 10; ++i) {
            const int d = b.nextDelayMs();
            EXPECT_GE(d, nominal[i] * 0.75 - 1) << "failure " << i << " seed " << seed;
            EXPECT_LE(d, nominal[i] * 1.25 + 1) << "failure " << i << " seed " << seed;
        }
        EXPECT_EQ(b.failures(), 10);
    }
}

TEST(ReconnectBackoff, JitterSpreadsClientsThatFailTogether) {
    std::set<int> firsts;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) firsts.insert(TReconnectBackoff({}, seed).nextDelayMs());
    EXPECT_GT(firsts.size(), 10u) << "twenty clients would come back in step";
}

TEST(ReconnectBackoff, ResetStartsFromTheBaseAgain) {
    TReconnectBackoff b({1000, 30000, 0.0}, 5);
    for (int i = 0; i < 8; ++i) b.nextDelayMs();
    EXPECT_EQ(b.nextDelayMs(), 30000);
    b.reset();
    EXPECT_EQ(b.nextDelayMs(), 1000);
    EXPECT_EQ(b.nextDelayMs(), 2000);
}

TEST(ReconnectBackoff, NonsensePoliciesStayUsable) {
    // A zero base would retry in a tight loop; a cap under the base would shrink.
    TReconnectBackoff zero({0, 0, 0.0}, 1);
    EXPECT_GE(zero.nextDelayMs(), 1);
    TReconnectBackoff inverted({500, 100, 0.0}, 1);
    EXPECT_EQ(inverted.nextDelayMs(), 500);
    EXPECT_EQ(inverted.nextDelayMs(), 500);
    // Many failures never overflow into a negative or tiny delay.
    TReconnectBackoff many({1000, 30000, 0.0}, 1);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(many.nextDelayMs(), i < 5 ? 1000 << i : 30000);
}

}  // namespace
