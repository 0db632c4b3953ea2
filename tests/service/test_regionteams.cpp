/*
 * Checks the region teams the service keeps, using the StoreTest fixture's store and its
 * makeAccount and makeTeam helpers. regionTeamName builds a name from a region and a running
 * number. joinRegionTeam puts an account into a region team, passing over a players' team that
 * already holds the name and a team that is full.
 */
#include "storefixture.h"

#include "service/master/regionteams.h"

using namespace kf;

// Number 1 gives the bare region name, and from 2 on a space and the number follow. Regions 2 and
// -1 give an empty name.
TEST(RegionTeams, Names) {
    EXPECT_EQ(regionTeamName(kRegionEurope, 1), "Europe");
    EXPECT_EQ(regionTeamName(kRegionSouthAmerica, 1), "South America");
    EXPECT_EQ(regionTeamName(kRegionEurope, 2), "Europe 2");
    EXPECT_EQ(regionTeamName(kRegionSouthAmerica, 999), "South America 999");
    EXPECT_TRUE(regionTeamName(2, 1).isEmpty());
    EXPECT_TRUE(regionTeamName(-1, 1).isEmpty());
}

// The first join creates the team and the second returns the same id. The stored team has region
// South America, founder id 0 and two members, and both joiners hold the Player role.
TEST_F(StoreTest, RegionTeamIsMadeOnceAndJoinedAsPlayer) {
    const std::int32_t a = makeAccount("Anna"), b = makeAccount("Bert");
    const TRegionJoin ja = joinRegionTeam(store, a, kRegionSouthAmerica);
    ASSERT_EQ(ja.status, TStoreStatus::Ok);
    EXPECT_EQ(ja.membership.teamName, "South America");
    EXPECT_EQ(ja.membership.role, TTeamRole::Player);
    const TRegionJoin jb = joinRegionTeam(store, b, kRegionSouthAmerica);
    ASSERT_EQ(jb.status, TStoreStatus::Ok);
    EXPECT_EQ(jb.membership.teamId, ja.membership.teamId);
    const std::optional<TTeam> team = store.team(ja.membership.teamId);
    ASSERT_TRUE(team.has_value());
    EXPECT_EQ(team->settings.region, kRegionSouthAmerica);
    EXPECT_EQ(team->founderId, 0);
    EXPECT_EQ(team->memberCount, 2);
    EXPECT_EQ(store.membership(a)->teamId, ja.membership.teamId);
}

// Regions 2 and -1 are refused with InvalidValue. Once the account is in Europe's team, joining
// another region gives AlreadyInTeam and leaves the membership as it was.
TEST_F(StoreTest, RegionTeamRefusals) {
    const std::int32_t a = makeAccount("Carl");
    EXPECT_EQ(joinRegionTeam(store, a, 2).status, TStoreStatus::InvalidValue);
    EXPECT_EQ(joinRegionTeam(store, a, -1).status, TStoreStatus::InvalidValue);
    ASSERT_EQ(joinRegionTeam(store, a, kRegionEurope).status, TStoreStatus::Ok);
    EXPECT_EQ(joinRegionTeam(store, a, kRegionSouthAmerica).status, TStoreStatus::AlreadyInTeam);
    EXPECT_EQ(store.membership(a)->teamName, "Europe");
}

TEST_F(StoreTest, AFullRegionTeamOrAPlayersTeamOfTheNameIsPassedOver) {
    // The players already have a team called "Europe": it is not the service's.
    const std::int32_t founder = makeAccount("Founder");
    // The players' "Europe" occupies number 1, so the first joiner lands in "Europe 2".
    makeTeam("Europe", founder);
    const std::int32_t first = makeAccount("First");
    ASSERT_EQ(joinRegionTeam(store, first, kRegionEurope).status, TStoreStatus::Ok);
    EXPECT_EQ(store.membership(first)->teamName, "Europe 2");

    const std::int32_t team2 = store.membership(first)->teamId;
    // Starts at 1 because the first joiner already holds a place, so the team ends with exactly
    // kMaxTeamMembers members and the next joiner goes to "Europe 3".
    for (int i = 1; i < kMaxTeamMembers; ++i)
        ASSERT_EQ(store.addMember(team2, makeAccount(QStringLiteral("Filler%1").arg(i)), TTeamRole::Player),
                  TStoreStatus::Ok);
    const std::int32_t late = makeAccount("Late");
    ASSERT_EQ(joinRegionTeam(store, late, kRegionEurope).status, TStoreStatus::Ok);
    EXPECT_EQ(store.membership(late)->teamName, "Europe 3");
    EXPECT_EQ(store.membership(founder)->teamName, "Europe") << "the players' team keeps its members";
}
