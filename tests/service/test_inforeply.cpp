/*
 * Tests the builders of the "/info" and "/team" answers. makePlayerInfo copies account, career,
 * counter, team and location facts into their fields. makeTeamInfo counts every member for whom
 * the online predicate holds but names only the first eight of them, in member order, leaving the
 * other name slots empty.
 */
#include <gtest/gtest.h>

#include "service/master/inforeply.h"

using namespace kf;

TEST(InfoReply, EveryFactInItsField) {
    TPlayerInfoFacts f;
    f.account.name = "Alice";
    f.account.nation = kUnitedKingdom;
    f.account.homeNation = 2;  // shown as Scotland
    f.stats.careerAppearances = 11;
    f.stats.careerGoals = 12;
    f.stats.careerAssists = 13;
    // The eight counters fill, in order: practice goals and assists, the four position counts,
    // experience and team goals.
    f.stats.counters = {21, 22, 31, 32, 33, 34, 41, 42};
    f.membership = TMembership{7, "Reds", TTeamRole::Admin};
    f.where = "Lobby";
    const TInfoToClient m = makePlayerInfo(f);
    // When the nation is the United Kingdom, home nation 2 is sent as kFirstHomeNationCountry + 1,
    // so home nation n becomes kFirstHomeNationCountry + n - 1.
    EXPECT_EQ(m.nation, kFirstHomeNationCountry + 1);
    EXPECT_EQ(m.appearances, 11);
    EXPECT_EQ(m.goals, 12);
    EXPECT_EQ(m.assists, 13);
    EXPECT_EQ(m.practiceGoals, 21);
    EXPECT_EQ(m.practiceAssists, 22);
    EXPECT_EQ(m.posUp, 31);
    EXPECT_EQ(m.posDown, 32);
    EXPECT_EQ(m.posLeft, 33);
    EXPECT_EQ(m.posRight, 34);
    EXPECT_EQ(m.experience, 41);
    EXPECT_EQ(m.teamGoals, 42);
    EXPECT_EQ(m.username, "Alice");
    EXPECT_EQ(m.location, "Lobby");
    EXPECT_EQ(m.teamName, "Reds");

    // Without a membership the team name stays empty, and kNoNation is passed through unchanged.
    f.membership.reset();
    f.account.nation = kNoNation;
    const TInfoToClient alone = makePlayerInfo(f);
    EXPECT_TRUE(alone.teamName.empty());
    EXPECT_EQ(alone.nation, kNoNation);
}

TEST(InfoReply, TeamInfoCountsAllOnlineAndNamesEight) {
    std::vector<TTeamMember> members;
    // arg with width 2 and fill '0' gives names P01 to P12, so names compare in member order.
    for (int i = 1; i <= 12; ++i) members.push_back({i, QStringLiteral("P%1").arg(i, 2, 10, QChar('0'))});
    // Every member but 2 and 5 online: ten online, the first eight named in order.
    const TTeamInfoToClient m = makeTeamInfo(members, [](std::int32_t id) { return id != 2 && id != 5; });
    EXPECT_EQ(m.playersOnline, 10);
    const char* names[] = {"P01", "P03", "P04", "P06", "P07", "P08", "P09", "P10"};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(m.usernames[i], names[i]) << i;

    // Only member 12 is online: the count is 1 and only the first name slot is filled.
    const TTeamInfoToClient few = makeTeamInfo(members, [](std::int32_t id) { return id == 12; });
    EXPECT_EQ(few.playersOnline, 1);
    EXPECT_EQ(few.usernames[0], "P12");
    for (std::size_t i = 1; i < 8; ++i) EXPECT_TRUE(few.usernames[i].empty()) << i;
}
