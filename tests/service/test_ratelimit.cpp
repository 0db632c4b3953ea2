#include <gtest/gtest.h>

#include <vector>

#include "service/net/ratelimit.h"

using namespace kf;

namespace {

struct TStep {
    qint64 at;
    bool allowed;
};

void play(TRateLimit limit, const std::vector<TStep>& steps, const char* what) {
    for (const TStep& step : steps) EXPECT_EQ(limit.take(step.at), step.allowed) << what << " at " << step.at;
}

}  // namespace

TEST(RateLimit, BurstThenOnePerInterval) {
    // One line every two seconds with a burst of two, as the chat's flood limit.
    play(TRateLimit(2000, 2),
         {{0, true}, {0, true}, {0, false}, {1999, false}, {2000, true}, {2000, false}, {4000, true}, {5999, false}},
         "a flood");
    // The fastest real client: a line just over two seconds after the last,
    // one of them held up by the network for almost an interval.
    play(TRateLimit(2000, 2), {{0, true}, {2001, true}, {4002, true}, {7900, true}, {8004, true}, {10005, true}},
         "a client at its cooldown");
    // Saved up time never exceeds the burst.
    play(TRateLimit(2000, 2), {{0, true}, {100000, true}, {100000, true}, {100000, false}}, "after a long pause");
}

TEST(RateLimit, RefusedActionsBookNothing) {
    TRateLimit limit(1000, 1);
    EXPECT_TRUE(limit.take(0));
    for (qint64 t = 1; t < 1000; t += 100) EXPECT_FALSE(limit.take(t));
    EXPECT_TRUE(limit.take(1000));
}

TEST(RateLimit, AnyClockStartAndNoLimit) {
    play(TRateLimit(1000, 1), {{-50000, true}, {-49500, false}, {-49000, true}}, "a clock below zero");
    play(TRateLimit(0, 1), {{0, true}, {0, true}, {0, true}}, "no interval");
    play(TRateLimit(1000, 0), {{0, true}, {0, true}}, "no burst");
}
