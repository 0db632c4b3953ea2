/*
 * Tests the team operations of TStore on the StoreTest fixture. Team names and settings are
 * validated, a founder becomes master, and members carry roles under a limit of kMaxTeamMembers.
 * Invitations are kept per team and player, and joining removes the team's own invitation. After
 * each change, memberships, careers, invitation lists and member counts are read back to confirm
 * they agree. The last test reads name, ban and team for a list of ids through playerFacts.
 */
#include <gtest/gtest.h>

#include "service/store/store.h"
#include "storefixture.h"

using namespace kf;

namespace {

using TeamsTest = StoreTest;

// Keeps the order in which store.members returns the members.
std::vector<QString> memberNames(TStore& store, std::int32_t team) {
    std::vector<QString> names;
    for (const TTeamMember& m : store.members(team)) names.push_back(m.name);
    return names;
}

}  // namespace

TEST_F(TeamsTest, TeamNamesFollowTheNameRulesAndAreUnique) {
    struct Case {
        QString name;
        TStoreStatus expected;
    };
    // "Twenty characters ok" is exactly 20 characters and passes, while "Twenty-one characters" is
    // 21 and fails. Leading or trailing blanks, '#' and "ß" are refused. The last name differs
    // from the first only in case and gives NameTaken.
    const Case cases[] = {
        {QStringLiteral("Twenty characters ok"), TStoreStatus::Ok},
        {QStringLiteral("FC Kick'n@Field.-!_"), TStoreStatus::Ok},
        {QStringLiteral("Twenty-one characters"), TStoreStatus::InvalidName},
        {QString(), TStoreStatus::InvalidName},
        {QStringLiteral(" Lead"), TStoreStatus::InvalidName},
        {QStringLiteral("Trail "), TStoreStatus::InvalidName},
        {QStringLiteral("Team #1"), TStoreStatus::InvalidName},
        {QStringLiteral("Fu\u00dfball"), TStoreStatus::InvalidName},
        {QStringLiteral("twenty CHARACTERS OK"), TStoreStatus::NameTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(store.createTeam(c.name, true).status, c.expected);
    }
    // Only the two Ok cases created a team.
    EXPECT_EQ(store.startCounts().totalTeams, 2);
    const std::optional<TTeam> found = store.findTeam(QStringLiteral("TWENTY characters OK"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, QStringLiteral("Twenty characters ok"));
    // The short name is derived from the name: "Twenty characters ok" gives "TWE", and "ab cd"
    // below gives "AB".
    EXPECT_EQ(found->settings.shortName, QStringLiteral("TWE"));
    EXPECT_EQ(store.team(found->id)->name, found->name);
}

TEST_F(TeamsTest, AFounderBecomesMasterOfTheNewTeam) {
    const std::int32_t founder = makeAccount(QStringLiteral("Founder"));
    // Passing a founder and the time 777 stores both. The founder becomes the only member, as
    // Master, with one current career entry.
    const TStoreResult<std::int32_t> created = store.createTeam(QStringLiteral("ab cd"), false, founder, 777);
    ASSERT_TRUE(created.ok());
    const std::optional<TTeam> t = store.team(created.value);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->founderId, founder);
    EXPECT_EQ(t->created, 777);
    EXPECT_FALSE(t->settings.allowJoining);
    EXPECT_EQ(t->settings.shortName, QStringLiteral("AB"));
    EXPECT_EQ(t->memberCount, 1);
    const std::optional<TMembership> m = store.membership(founder);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->teamId, created.value);
    EXPECT_EQ(m->teamName, QStringLiteral("ab cd"));
    EXPECT_EQ(m->role, TTeamRole::Master);
    ASSERT_EQ(store.careers(founder).size(), 1u);
    EXPECT_TRUE(store.careers(founder)[0].current);
}

TEST_F(TeamsTest, AFounderInATeamCreatesNothing) {
    const std::int32_t founder = makeAccount(QStringLiteral("Busy"));
    makeTeam(QStringLiteral("Existing"), founder);
    // A founder already in a team gets AlreadyInTeam, and an unknown founder id gets NotFound.
    // Neither creates a team, so totalTeams stays 1.
    EXPECT_EQ(store.createTeam(QStringLiteral("Second"), true, founder).status, TStoreStatus::AlreadyInTeam);
    EXPECT_FALSE(store.findTeam(QStringLiteral("Second")));
    EXPECT_EQ(store.createTeam(QStringLiteral("Ghost"), true, founder + 50).status, TStoreStatus::NotFound);
    EXPECT_FALSE(store.findTeam(QStringLiteral("Ghost")));
    EXPECT_EQ(store.startCounts().totalTeams, 1);
}

TEST_F(TeamsTest, MembersWithRoles) {
    const std::int32_t team = makeTeam(QStringLiteral("Lions"));
    const std::int32_t zed = makeAccount(QStringLiteral("zed"));
    const std::int32_t amy = makeAccount(QStringLiteral("Amy"));
    const std::int32_t max = makeAccount(QStringLiteral("Max"));
    const std::int32_t bea = makeAccount(QStringLiteral("bea"));
    EXPECT_EQ(store.addMember(team, zed, TTeamRole::Player, 100), TStoreStatus::Ok);
    EXPECT_EQ(store.addMember(team, amy, TTeamRole::Player), TStoreStatus::Ok);
    EXPECT_EQ(store.addMember(team, max, TTeamRole::Master), TStoreStatus::Ok);
    EXPECT_EQ(store.addMember(team, bea, TTeamRole::Admin), TStoreStatus::Ok);
    // Master comes first, then Admin, then the Players, with "Amy" ahead of "zed" although zed
    // joined first. zed keeps its join time of 100.
    EXPECT_EQ(memberNames(store, team), (std::vector<QString>{"Max", "bea", "Amy", "zed"}));
    EXPECT_EQ(store.members(team).back().joined, 100);
    EXPECT_EQ(store.team(team)->memberCount, 4);

    // An account belongs to at most one team. The unknown team and the bad role fail with NotFound
    // and InvalidValue even though amy is already in a team, so those checks come before the
    // membership check.
    EXPECT_EQ(store.addMember(team, amy, TTeamRole::Player), TStoreStatus::AlreadyInTeam);
    const std::int32_t other = makeTeam(QStringLiteral("Tigers"));
    EXPECT_EQ(store.addMember(other, amy, TTeamRole::Player), TStoreStatus::AlreadyInTeam);
    EXPECT_EQ(store.addMember(other + 10, amy, TTeamRole::Player), TStoreStatus::NotFound);
    EXPECT_EQ(store.addMember(other, amy + 100, TTeamRole::Player), TStoreStatus::NotFound);
    EXPECT_EQ(store.addMember(other, amy, TTeamRole(3)), TStoreStatus::InvalidValue);

    // setRole acts only on the team the account is in. Role 7 is refused.
    EXPECT_EQ(store.setRole(team, amy, TTeamRole::Admin), TStoreStatus::Ok);
    EXPECT_EQ(store.membership(amy)->role, TTeamRole::Admin);
    EXPECT_EQ(store.setRole(other, amy, TTeamRole::Admin), TStoreStatus::NotInTeam);
    EXPECT_EQ(store.setRole(team, amy, TTeamRole(7)), TStoreStatus::InvalidValue);

    // Removing amy from a team she is not in gives NotInTeam. After the removal she has no
    // membership and can join Tigers.
    EXPECT_EQ(store.removeMember(other, amy), TStoreStatus::NotInTeam);
    EXPECT_EQ(store.removeMember(team, amy), TStoreStatus::Ok);
    EXPECT_FALSE(store.membership(amy));
    EXPECT_EQ(store.removeMember(team, amy), TStoreStatus::NotInTeam);
    EXPECT_EQ(store.addMember(other, amy, TTeamRole::Player), TStoreStatus::Ok);
    EXPECT_EQ(store.membership(amy)->teamName, QStringLiteral("Tigers"));
}

TEST_F(TeamsTest, ATeamHoldsAtMostFiftyMembers) {
    const std::int32_t team = makeTeam(QStringLiteral("Crowd"));
    // Fills the team with kMaxTeamMembers players from an empty start. Both adding and inviting
    // the next player give TeamFull, leaving no membership and no career behind.
    for (int i = 0; i < kMaxTeamMembers; ++i)
        ASSERT_EQ(store.addMember(team, makeAccount(QStringLiteral("M%1").arg(i)), TTeamRole::Player), TStoreStatus::Ok);
    const std::int32_t late = makeAccount(QStringLiteral("Late"));
    EXPECT_EQ(store.addMember(team, late, TTeamRole::Player), TStoreStatus::TeamFull);
    EXPECT_EQ(store.invite(team, late), TStoreStatus::TeamFull);
    EXPECT_FALSE(store.membership(late));
    EXPECT_TRUE(store.careers(late).empty());
    EXPECT_EQ(store.team(team)->memberCount, kMaxTeamMembers);
}

TEST_F(TeamsTest, Invitations) {
    const std::int32_t red = makeTeam(QStringLiteral("Red"));
    const std::int32_t blue = makeTeam(QStringLiteral("Blue"));
    const std::int32_t kim = makeAccount(QStringLiteral("Kim"));
    const std::int32_t lee = makeAccount(QStringLiteral("Lee"));
    EXPECT_EQ(store.invite(blue, kim, 10), TStoreStatus::Ok);
    EXPECT_EQ(store.invite(red, kim, 20), TStoreStatus::Ok);
    EXPECT_EQ(store.invite(red, lee, 30), TStoreStatus::Ok);
    // A second invitation to the same pair gives AlreadyInvited, and an unknown team gives
    // NotFound.
    EXPECT_EQ(store.invite(red, kim), TStoreStatus::AlreadyInvited);
    EXPECT_EQ(store.invite(red + 5, kim), TStoreStatus::NotFound);
    EXPECT_EQ(store.invitingTeams(kim), (std::vector<QString>{"Blue", "Red"}));
    EXPECT_EQ(store.invitedPlayers(red), (std::vector<QString>{"Kim", "Lee"}));

    // Joining takes up that team's invitation; the other one stays.
    EXPECT_EQ(store.addMember(red, kim, TTeamRole::Player), TStoreStatus::Ok);
    // Only Red's invitation is taken up, and a member can no longer be invited to their own team.
    EXPECT_EQ(store.invitingTeams(kim), (std::vector<QString>{"Blue"}));
    EXPECT_EQ(store.invite(red, kim), TStoreStatus::AlreadyInTeam);

    EXPECT_EQ(store.cancelInvitation(red, lee), TStoreStatus::Ok);
    // Cancelling twice gives NotInvited the second time.
    EXPECT_EQ(store.cancelInvitation(red, lee), TStoreStatus::NotInvited);
    EXPECT_TRUE(store.invitedPlayers(red).empty());
}

TEST_F(TeamsTest, TeamSettingsAreCheckedAndStored) {
    const std::int32_t team = makeTeam(QStringLiteral("Settlers"));
    TTeamSettings s;
    s.region = kRegionSouthAmerica;
    s.shortName = QStringLiteral("S!");
    s.allowJoining = false;
    s.kits.homePattern = 3;
    s.kits.awayPattern = 1;
    for (int i = 0; i < 8; ++i) s.kits.colours[i] = {std::uint8_t(i), std::uint8_t(100 + i), std::uint8_t(200 + i)};
    // Region, short name, joining flag, both patterns and all eight kit colours are read back
    // unchanged.
    EXPECT_EQ(store.updateTeamSettings(team, s), TStoreStatus::Ok);
    const TTeamSettings back = store.team(team)->settings;
    EXPECT_EQ(back.region, s.region);
    EXPECT_EQ(back.shortName, s.shortName);
    EXPECT_EQ(back.allowJoining, s.allowJoining);
    EXPECT_EQ(back.kits, s.kits);

    struct Case {
        const char* what;
        void (*spoil)(TTeamSettings&);
        TStoreStatus expected;
    };
    // "S!" and patterns 1 and 3 pass. An empty or four-letter short name, a trailing blank, region
    // 2 and patterns 4 and -1 are refused.
    const Case cases[] = {
        {"empty short name", [](TTeamSettings& t) { t.shortName.clear(); }, TStoreStatus::InvalidName},
        {"four letters", [](TTeamSettings& t) { t.shortName = "ABCD"; }, TStoreStatus::InvalidName},
        {"blank at the end", [](TTeamSettings& t) { t.shortName = "AB "; }, TStoreStatus::InvalidName},
        {"region 2", [](TTeamSettings& t) { t.region = 2; }, TStoreStatus::InvalidValue},
        {"pattern 4", [](TTeamSettings& t) { t.kits.homePattern = 4; }, TStoreStatus::InvalidValue},
        {"pattern -1", [](TTeamSettings& t) { t.kits.awayPattern = -1; }, TStoreStatus::InvalidValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTeamSettings spoilt = s;
        c.spoil(spoilt);
        EXPECT_EQ(store.updateTeamSettings(team, spoilt), c.expected);
    }
    // The refused updates left the stored kits as they were, and an unknown team id gives
    // NotFound.
    EXPECT_EQ(store.team(team)->settings.kits, s.kits);
    EXPECT_EQ(store.updateTeamSettings(team + 1, s), TStoreStatus::NotFound);
}

// One read gives the master server the name, ban and team of the players
// online; ids without account are left out.
TEST_F(StoreTest, PlayerFactsOfTheAccountsThatExist) {
    const std::int32_t ann = makeAccount("Ann");
    const std::int32_t ben = makeAccount("Ben");
    const std::int32_t team = makeTeam("Owls", ann);
    ASSERT_EQ(store.setBanned(ben, true), TStoreStatus::Ok);
    // Asked for ben, 999 and ann, the result omits 999 and lists ann before ben. Ben has team id 0
    // and an empty team name. An empty request gives an empty result and leaves lastError empty.
    EXPECT_EQ(store.playerFacts({ben, 999, ann}),
              (std::vector<TPlayerFacts>{{ann, "Ann", false, team, "Owls"}, {ben, "Ben", true, 0, ""}}));
    EXPECT_TRUE(store.playerFacts({}).empty());
    EXPECT_TRUE(store.lastError().isEmpty());
}
