/*
 * Tests the per-address limits on connections, registrations and login failures, using the small
 * settings of limitsSettings and times in milliseconds passed in by each call. Each test builds
 * fresh limits and checks what the open, start and delay calls answer as counts grow and windows
 * pass.
 */
#include <gtest/gtest.h>

#include "service/net/addresslimits.h"

using namespace kf;

namespace {

// Limits small enough to reach in a few calls: two connections per address and three in all, two
// registrations per second, three free login failures in ten seconds, and a delay from one second
// up to sixteen.
TNetSettings limitsSettings() {
    TNetSettings s;
    s.maxConnectionsPerAddress = 2;
    s.maxConnections = 3;
    s.registrationsPerWindow = 2;
    s.registrationWindowMs = 1000;
    s.freeLoginFailures = 3;
    s.loginFailureWindowMs = 10000;
    s.firstLoginDelayMs = 1000;
    s.maxLoginDelayMs = 16000;
    return s;
}

}  // namespace

TEST(AddressLimits, ConnectionsPerAddressAndInAll) {
    const TNetSettings s = limitsSettings();
    TAddressLimits limits(s);
    EXPECT_TRUE(limits.openConnection("10.0.0.1"));
    EXPECT_TRUE(limits.openConnection("10.0.0.1"));
    EXPECT_FALSE(limits.openConnection("10.0.0.1"));
    EXPECT_EQ(limits.connections("10.0.0.1"), 2);
    EXPECT_TRUE(limits.openConnection("10.0.0.2"));
    EXPECT_FALSE(limits.openConnection("10.0.0.3")) << "over the total";
    EXPECT_EQ(limits.totalConnections(), 3);

    limits.closeConnection("10.0.0.1");
    EXPECT_TRUE(limits.openConnection("10.0.0.3"));
    // Closing what was never opened changes nothing.
    limits.closeConnection("10.9.9.9");
    limits.closeConnection("10.0.0.3");
    limits.closeConnection("10.0.0.3");
    EXPECT_EQ(limits.connections("10.0.0.3"), 0);
    EXPECT_EQ(limits.totalConnections(), 2);
}

TEST(AddressLimits, RegistrationsPerWindow) {
    const TNetSettings s = limitsSettings();
    TAddressLimits limits(s);
    EXPECT_TRUE(limits.startRegistration("a", 0));
    EXPECT_TRUE(limits.startRegistration("a", 500));
    EXPECT_FALSE(limits.startRegistration("a", 900));
    EXPECT_TRUE(limits.startRegistration("b", 900)) << "another address has its own window";
    // The refused attempt at 900 was not recorded: at 1000 the one at 0 has left and only the one
    // at 500 remains.
    EXPECT_TRUE(limits.startRegistration("a", 1000)) << "the first one left the window";
    EXPECT_FALSE(limits.startRegistration("a", 1400));
    EXPECT_TRUE(limits.startRegistration("a", 2500));
}

TEST(AddressLimits, LoginDelayGrowsWithRecentFailures) {
    const TNetSettings s = limitsSettings();
    const struct {
        int failures;
        int delay;
    } rows[] = {{0, 0}, {2, 0}, {3, 1000}, {4, 2000}, {5, 4000}, {7, 16000}, {30, 16000}};
    for (const auto& row : rows) {
        TAddressLimits limits(s);
        for (int i = 0; i < row.failures; ++i) limits.loginFailed("a", 100 + i);
        EXPECT_EQ(limits.loginDelayMs("a", 200), row.delay) << row.failures << " failures";
        EXPECT_EQ(limits.loginDelayMs("b", 200), 0);
    }
}

TEST(AddressLimits, OldFailuresNoLongerCount) {
    const TNetSettings s = limitsSettings();
    TAddressLimits limits(s);
    for (int i = 0; i < 4; ++i) limits.loginFailed("a", i * 1000);  // at 0, 1, 2, 3 s
    EXPECT_EQ(limits.loginDelayMs("a", 3000), 2000);
    // At 12500 the failures at 0, 1 and 2 s are past the 10000 ms window, and the one left is
    // within the free three.
    EXPECT_EQ(limits.loginDelayMs("a", 10500), 1000) << "the failure at 0 s left the window";
    EXPECT_EQ(limits.loginDelayMs("a", 12500), 0);
}

TEST(AddressLimits, PruneForgetsOnlyQuietAddresses) {
    const TNetSettings s = limitsSettings();
    TAddressLimits limits(s);
    limits.openConnection("connected");
    limits.startRegistration("registered", 0);
    limits.loginFailed("failed", 0);
    limits.prune(500);
    EXPECT_EQ(limits.trackedAddresses(), 3u);
    // By 20000 the registration and failure windows have passed, but an open connection keeps its
    // address tracked.
    limits.prune(20000);
    EXPECT_EQ(limits.trackedAddresses(), 1u);
    EXPECT_EQ(limits.connections("connected"), 1);
}
