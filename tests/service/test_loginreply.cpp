/*
 * Tests makeLoginReply, which turns the login facts into the reply record. someFacts gives a
 * baseline with no team membership, three nation rows and no home nation set. Each test changes
 * one aspect of it: team and role, the home nation question and the ban marker, or the cut of the
 * nation table.
 */
#include <gtest/gtest.h>

#include "service/master/loginreply.h"

using namespace kf;

namespace {

TLoginFacts someFacts() {
    TLoginFacts f;
    f.account.id = 42;
    f.account.name = "Alice";
    f.pendingInvitations = 3;
    f.usersOnline = 7;
    f.sessionKey = 123456;
    f.token = "abcdefghijklmnopqrstuvwxyzABCDEF";
    f.startCounts.totalPlayers = 99;
    f.startCounts.totalTeams = 5;
    f.startCounts.nations = {{10, 40}, {3, 20}, {233, 1}};
    return f;
}

}  // namespace

TEST(LoginReply, CarriesTheFacts) {
    const TLoginReplyToClient r = makeLoginReply(someFacts());
    EXPECT_EQ(r.playerId, 42);
    EXPECT_EQ(r.username, "Alice");
    // With no membership, team id, name and role all stay zero or empty.
    EXPECT_EQ(r.teamId, 0);
    EXPECT_TRUE(r.teamName.empty());
    EXPECT_EQ(r.teamRole, 0);
    EXPECT_EQ(r.pendingInvitations, 3);
    EXPECT_EQ(r.usersOnline, 7);
    EXPECT_EQ(r.sessionKey, 123456);
    EXPECT_EQ(r.token, "abcdefghijklmnopqrstuvwxyzABCDEF");
    EXPECT_EQ(r.totalPlayers, 99);
    EXPECT_EQ(r.totalTeams, 5);
    // The three given nation rows come in order and the slot after them is zero, as are any others
    // left unused.
    const std::pair<int, int> rows[] = {{10, 40}, {3, 20}, {233, 1}, {0, 0}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(r.nationIndex[i], rows[i].first) << i;
        EXPECT_EQ(r.nationPlayers[i], rows[i].second) << i;
    }
    EXPECT_FALSE(r.askHomeNation);
    EXPECT_FALSE(r.banMarker);
    // Reserved fields are sent as zero.
    EXPECT_EQ(r.reserved16, 0);
    EXPECT_EQ(r.reserved20, 0);
}

TEST(LoginReply, TeamAndRole) {
    TLoginFacts f = someFacts();
    f.membership = TMembership{17, "Kickers", TTeamRole::Master};
    const TLoginReplyToClient r = makeLoginReply(f);
    EXPECT_EQ(r.teamId, 17);
    EXPECT_EQ(r.teamName, "Kickers");
    // The Master role is sent as 2.
    EXPECT_EQ(r.teamRole, 2);
}

TEST(LoginReply, HomeNationQuestionAndBan) {
    const struct {
        int nation;
        int homeNation;
        bool banned;
        bool ask;
    } rows[] = {
        {kUnitedKingdom, kNoHomeNation, false, true},
        {kUnitedKingdom, 2, false, false},
        {3, kNoHomeNation, true, false},
        {kNoNation, kNoHomeNation, true, false},
    };
    for (const auto& row : rows) {
        TLoginFacts f = someFacts();
        f.account.nation = row.nation;
        f.account.homeNation = row.homeNation;
        f.account.banned = row.banned;
        const TLoginReplyToClient r = makeLoginReply(f);
        EXPECT_EQ(r.askHomeNation, row.ask) << row.nation << "/" << row.homeNation;
        EXPECT_EQ(r.banMarker, row.banned) << row.nation << "/" << row.homeNation;
    }
}

TEST(LoginReply, AtMostTwentyNations) {
    TLoginFacts f = someFacts();
    f.startCounts.nations.clear();
    // Entries are {i + 1, 100 - i}; with i = 19 the twentieth entry is {20, 81}.
    for (int i = 0; i < 25; ++i) f.startCounts.nations.push_back({i + 1, 100 - i});
    const TLoginReplyToClient r = makeLoginReply(f);
    // Slot 19 holds the twentieth entry; the five entries after it are left out.
    EXPECT_EQ(r.nationIndex[19], 20);
    EXPECT_EQ(r.nationPlayers[19], 81);
}
