// What the player reads about the master link, state by state.

#include <gtest/gtest.h>

#include "master/linkstate.h"

using namespace kf;

namespace {

// A status is built from a phase, a number of seconds, a flag and a pending-request flag. When the
// last flag is set, the promise that the request goes out once connected is appended.
TEST(LinkStatus, TextOfEachState) {
    using P = TLinkPhase;
    const struct {
        TLinkStatus status;
        const char* text;
    } rows[] = {
        {{P::connecting, 0, false, false}, "Connecting\xe2\x80\xa6"},
        {{P::connecting, 0, false, true}, "Connecting\xe2\x80\xa6 Your request is sent once connected."},
        {{P::waiting, 7, false, false}, "No connection to the server \xe2\x80\x94 retrying in 7 s"},
        {{P::waiting, 0, false, false}, "No connection to the server \xe2\x80\x94 retrying in 1 s"},
        {{P::waiting, 2, false, true},
         "No connection to the server \xe2\x80\x94 retrying in 2 s. Your request is sent once connected."},
        {{P::greeted, 0, false, false}, ""},
        {{P::loggedIn, 0, true, false}, ""},
        {{P::outdated, 0, false, false}, "Not connected: the server needs a new version of the game."},
        {{P::displaced, 0, false, false}, "You were logged in from another place. Log in again to continue here."},
        {{P::refused, 0, false, false}, "Logged out: the server did not take the login back. Log in to continue."},
    };
    for (const auto& row : rows) EXPECT_EQ(linkStatusText(row.status), row.text) << row.text;
}

// Of the seven phases, only greeted and loggedIn count as up.
TEST(LinkStatus, OnlyAGreetedLinkTakesRecords) {
    for (TLinkPhase p : {TLinkPhase::connecting, TLinkPhase::waiting, TLinkPhase::outdated, TLinkPhase::displaced,
                         TLinkPhase::refused})
        EXPECT_FALSE(linkUp({p})) << int(p);
    EXPECT_TRUE(linkUp({TLinkPhase::greeted}));
    EXPECT_TRUE(linkUp({TLinkPhase::loggedIn}));
}

// A count of 1 takes the singular form, and 0 drops the number in favour of "later".
TEST(LinkStatus, RegistrationLimitSaysHowLongToWait) {
    EXPECT_EQ(tooManyRegistrationsText(7), "Too many new accounts from this address. Try again in 7 minutes.");
    EXPECT_EQ(tooManyRegistrationsText(1), "Too many new accounts from this address. Try again in 1 minute.");
    EXPECT_EQ(tooManyRegistrationsText(0), "Too many new accounts from this address. Try again later.");
}

}  // namespace
