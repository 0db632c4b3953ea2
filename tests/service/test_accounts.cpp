/*
 * Tests the store's account records on a fresh temporary store from the shared fixture: creation
 * defaults, name and address checks, bans, appearance, nations, login times, careers and
 * start-screen counts. Each test makes accounts through makeAccount or createAccount, changes them
 * through the store's setters, and reads them back with account, listAccounts, careers,
 * playerStats or startCounts. Both the status a setter returns and the value stored afterwards are
 * checked. Where a change is refused, the stored value is expected to stay as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "service/store/store.h"
#include "storefixture.h"

using namespace kf;

namespace {

using AccountsTest = StoreTest;

}  // namespace

// Every field not passed to createAccount must come back empty: no login time, no ban, not looking
// for a team, default appearance and counters, and no home nation. The fifth argument is stored as
// the creation time.
TEST_F(AccountsTest, CreatesAccountsWithDefaults) {
    const TStoreResult<std::int32_t> r =
        store.createAccount(QStringLiteral("Alice"), QStringLiteral("alice@example.com"), kSomeHash, 3, 5000);
    ASSERT_TRUE(r.ok());
    const std::optional<TAccount> a = store.account(r.value);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, QStringLiteral("Alice"));
    EXPECT_EQ(a->email, QStringLiteral("alice@example.com"));
    EXPECT_EQ(a->passwordHash, kSomeHash);
    EXPECT_EQ(a->nation, 3);
    EXPECT_EQ(a->created, 5000);
    EXPECT_EQ(a->lastLogin, 0);
    EXPECT_FALSE(a->banned);
    EXPECT_FALSE(a->lookingForTeam);
    EXPECT_EQ(a->appearance, TAppearance{});
    EXPECT_EQ(a->counters, TPlayerCounters{});
    EXPECT_EQ(a->homeNation, kNoHomeNation);
}

TEST_F(AccountsTest, NamesAreUniqueIgnoringLetterCaseAlsoOnRename) {
    const std::int32_t alice = makeAccount(QStringLiteral("Alice"));
    const std::int32_t bob = makeAccount(QStringLiteral("Bob"));

    // ALICE clashes with Alice, and findAccount matches a name in any letter case, so both
    // creation and lookup compare names without letter case.
    EXPECT_EQ(store.createAccount(QStringLiteral("ALICE"), QStringLiteral("a2@example.com"), kSomeHash).status,
              TStoreStatus::NameTaken);
    EXPECT_EQ(store.findAccount(QStringLiteral("aLiCe"))->id, alice);

    // A refused rename leaves the stored name as it was.
    EXPECT_EQ(store.rename(bob, QStringLiteral("alice")), TStoreStatus::NameTaken);
    EXPECT_EQ(store.account(bob)->name, QStringLiteral("Bob"));

    // The own name in other letters is no clash.
    EXPECT_EQ(store.rename(alice, QStringLiteral("ALICE")), TStoreStatus::Ok);
    EXPECT_EQ(store.account(alice)->name, QStringLiteral("ALICE"));

    // Once Bob becomes Carol, the old name finds nobody and is free again for a new account, while
    // carol now clashes.
    EXPECT_EQ(store.rename(bob, QStringLiteral("Carol")), TStoreStatus::Ok);
    EXPECT_FALSE(store.findAccount(QStringLiteral("bob")));
    EXPECT_EQ(store.findAccount(QStringLiteral("CAROL"))->id, bob);
    EXPECT_EQ(store.createAccount(QStringLiteral("carol"), QStringLiteral("c@example.com"), kSomeHash).status,
              TStoreStatus::NameTaken);
    EXPECT_TRUE(store.createAccount(QStringLiteral("bob"), QStringLiteral("b@example.com"), kSomeHash).ok());

    // An id that was never created gives NotFound rather than a name status.
    EXPECT_EQ(store.rename(9999, QStringLiteral("Nobody")), TStoreStatus::NotFound);
}

// Each case changes one input from a valid account, so the expected status names the one check
// that fails.
TEST_F(AccountsTest, ChecksNamesAddressesAndHashes) {
    struct Case {
        QString name;
        QString email;
        QByteArray hash;
        TStoreStatus expected;
    };
    const QString mail = QStringLiteral("x@example.com");
    // Fifteen characters pass and sixteen fail, counting inner spaces; the punctuation in the
    // second case is allowed; a space at either end, a # or a non-ASCII letter is refused.
    // Addresses fail at localhost, when empty, at 102 characters or with a non-ASCII local part. A
    // hash that is not an Argon2id string fails.
    const Case cases[] = {
        {QStringLiteral("Fifteen chars15"), mail, kSomeHash, TStoreStatus::Ok},
        {QStringLiteral("O'Neil_@.-! x"), mail, kSomeHash, TStoreStatus::Ok},
        {QStringLiteral("Sixteen chars 16"), mail, kSomeHash, TStoreStatus::InvalidName},
        {QString(), mail, kSomeHash, TStoreStatus::InvalidName},
        {QStringLiteral(" Lead"), mail, kSomeHash, TStoreStatus::InvalidName},
        {QStringLiteral("Trail "), mail, kSomeHash, TStoreStatus::InvalidName},
        {QStringLiteral("Hash#"), mail, kSomeHash, TStoreStatus::InvalidName},
        {QStringLiteral("J\u00f6rg"), mail, kSomeHash, TStoreStatus::InvalidName},
        {QStringLiteral("Mailless"), QStringLiteral("nodomain@localhost"), kSomeHash, TStoreStatus::InvalidEmail},
        {QStringLiteral("Mailless"), QString(), kSomeHash, TStoreStatus::InvalidEmail},
        {QStringLiteral("Mailless"), QString(90, 'a') + QStringLiteral("@example.com"), kSomeHash,
         TStoreStatus::InvalidEmail},
        {QStringLiteral("Mailless"), QStringLiteral("\u4e2d@example.com"), kSomeHash, TStoreStatus::InvalidEmail},
        {QStringLiteral("Hashless"), mail, QByteArray("plain text"), TStoreStatus::InvalidValue},
        {QStringLiteral("Hashless"), mail, QByteArray(), TStoreStatus::InvalidValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.email.toStdString());
        EXPECT_EQ(store.createAccount(c.name, c.email, c.hash).status, c.expected);
    }
    // A valid name, address and hash with nation 229 or 234 still fails, and as InvalidValue.
    EXPECT_EQ(store.createAccount(QStringLiteral("BadNation"), mail, kSomeHash, 229).status,
              TStoreStatus::InvalidValue);
    EXPECT_EQ(store.createAccount(QStringLiteral("BadNation"), mail, kSomeHash, 234).status,
              TStoreStatus::InvalidValue);
    EXPECT_EQ(store.listAccounts().size(), 2u);

    const std::int32_t id = makeAccount(QStringLiteral("Renamer"));
    // Renames apply the same name check as creation.
    EXPECT_EQ(store.rename(id, QStringLiteral("Bad#Name")), TStoreStatus::InvalidName);
    EXPECT_EQ(store.rename(id, QString()), TStoreStatus::InvalidName);
}

TEST_F(AccountsTest, BanFlagIsStoredAndListed) {
    const std::int32_t id = makeAccount(QStringLiteral("Rowdy"));
    EXPECT_EQ(store.setBanned(id, true), TStoreStatus::Ok);
    EXPECT_TRUE(store.account(id)->banned);
    ASSERT_EQ(store.listAccounts().size(), 1u);
    // The ban flag is carried by listAccounts too, not only by account.
    EXPECT_TRUE(store.listAccounts()[0].banned);
    EXPECT_EQ(store.setBanned(id, false), TStoreStatus::Ok);
    EXPECT_FALSE(store.account(id)->banned);
    // id + 1 names no account, as only one was made.
    EXPECT_EQ(store.setBanned(id + 1, true), TStoreStatus::NotFound);
}

TEST_F(AccountsTest, StoresAppearanceWithinItsRanges) {
    const std::int32_t id = makeAccount(QStringLiteral("Model"));
    // The good appearance is accepted with body type 2, hair 5 and shirt number 99, the values the
    // bad entries step just past.
    const TAppearance good{2, 1, 5, 99, {10, 20, 30}};
    EXPECT_EQ(store.updateAppearance(id, good), TStoreStatus::Ok);
    EXPECT_EQ(store.account(id)->appearance, good);

    // Each bad entry leaves every field at zero but one: body type 3 or -1, skin 3, hair 6, or
    // shirt number 100 or -1.
    const TAppearance bad[] = {{3, 0, 0, 0, {}}, {-1, 0, 0, 0, {}}, {0, 3, 0, 0, {}},
                               {0, 0, 6, 0, {}}, {0, 0, 0, 100, {}}, {0, 0, 0, -1, {}}};
    for (const TAppearance& a : bad) {
        SCOPED_TRACE(testing::Message() << a.bodyType << " " << a.skin << " " << a.hair << " " << a.shirtNumber);
        EXPECT_EQ(store.updateAppearance(id, a), TStoreStatus::InvalidValue);
    }
    // None of the refused updates changed the stored appearance.
    EXPECT_EQ(store.account(id)->appearance, good);
    EXPECT_EQ(store.updateAppearance(id + 1, good), TStoreStatus::NotFound);
}

// A United Kingdom account without a home nation needs one, and until it has one its shown nation
// is the United Kingdom itself.
TEST_F(AccountsTest, FlagsNationsAndTimes) {
    const std::int32_t id = makeAccount(QStringLiteral("Briton"), kUnitedKingdom);
    EXPECT_TRUE(needsHomeNation(*store.account(id)));
    EXPECT_EQ(shownNation(*store.account(id)), kUnitedKingdom);

    // Home nation 0 and 4 are refused; 2 is stored and then shown as 232.
    EXPECT_EQ(store.setHomeNation(id, 0), TStoreStatus::InvalidValue);
    EXPECT_EQ(store.setHomeNation(id, 4), TStoreStatus::InvalidValue);
    EXPECT_EQ(store.setHomeNation(id, 2), TStoreStatus::Ok);
    EXPECT_FALSE(needsHomeNation(*store.account(id)));
    EXPECT_EQ(shownNation(*store.account(id)), 232);  // Scotland

    // Another nation is shown as it is, and clearing the nation with kNoNation also ends the need
    // for a home nation.
    EXPECT_EQ(store.setNation(id, 3), TStoreStatus::Ok);
    EXPECT_EQ(shownNation(*store.account(id)), 3);
    EXPECT_EQ(store.setNation(id, kNoNation), TStoreStatus::Ok);
    EXPECT_FALSE(needsHomeNation(*store.account(id)));
    EXPECT_EQ(store.setNation(id, 230), TStoreStatus::InvalidValue);

    EXPECT_EQ(store.setLookingForTeam(id, true), TStoreStatus::Ok);
    EXPECT_TRUE(store.account(id)->lookingForTeam);
    // The given login time is stored unchanged and seen both in account and in listAccounts.
    EXPECT_EQ(store.recordLogin(id, 1234567), TStoreStatus::Ok);
    EXPECT_EQ(store.account(id)->lastLogin, 1234567);
    EXPECT_EQ(store.listAccounts()[0].lastLogin, 1234567);

    // A second Argon2id string that differs from kSomeHash only in its last character; a hash in
    // another form is refused.
    const QByteArray other = kSomeHash.left(kSomeHash.size() - 1) + "b";
    EXPECT_EQ(store.setPasswordHash(id, other), TStoreStatus::Ok);
    EXPECT_EQ(store.account(id)->passwordHash, other);
    EXPECT_EQ(store.setPasswordHash(id, "md5:abc"), TStoreStatus::InvalidValue);
}

// Twenty-two nations with players: the start screen keeps the twenty with
// most, and among equal counts the lower country index.
TEST_F(AccountsTest, RanksNationsByPlayersThenIndex) {
    // Players per nation, listed in an order unlike the expected ranking, so creation order cannot
    // produce it.
    struct Group {
        int nation;
        int players;
    };
    const Group groups[] = {{50, 2}, {7, 4}, {12, 2}, {3, 4}, {90, 1}, {60, 1}, {61, 1}, {62, 1},
                            {63, 1}, {64, 1}, {65, 1}, {66, 1}, {67, 1}, {68, 1}, {69, 1}, {70, 1},
                            {71, 1}, {72, 1}, {80, 1}, {81, 1}, {82, 1}, {kNoNation, 9}};
    // n counts the accounts made from the groups: 38, nine of them without a nation.
    int n = 0;
    for (const Group& g : groups)
        for (int i = 0; i < g.players; ++i) makeAccount(QStringLiteral("P%1").arg(++n), g.nation);
    // A United Kingdom player who chose Wales counts for Wales.
    const std::int32_t welsh = makeAccount(QStringLiteral("Welsh"), kUnitedKingdom);
    // Home nation 3 makes this account count under 233, the nation the next two accounts pick
    // directly, so 233 has three players.
    ASSERT_EQ(store.setHomeNation(welsh, 3), TStoreStatus::Ok);
    makeAccount(QStringLiteral("Wales2"), 233);
    makeAccount(QStringLiteral("Wales3"), 233);

    const TStartCounts counts = store.startCounts();
    // The total counts everyone, 38 plus the three added afterwards, including the nine players
    // without a nation, who are in no rank.
    EXPECT_EQ(counts.totalPlayers, n + 3);
    EXPECT_EQ(counts.totalTeams, 0);
    // 3 and 7 have four each, lower index first; 233 has three; 12 and 50 have two. Then fifteen
    // of the seventeen one-player nations follow by index, so 82 and 90 fall past the twentieth
    // place.
    const std::vector<TNationCount> expected = {
        {3, 4},  {7, 4},  {233, 3}, {12, 2}, {50, 2}, {60, 1}, {61, 1}, {62, 1}, {63, 1}, {64, 1},
        {65, 1}, {66, 1}, {67, 1},  {68, 1}, {69, 1}, {70, 1}, {71, 1}, {72, 1}, {80, 1}, {81, 1}};
    EXPECT_EQ(counts.nations, expected);
}

// With no accounts or teams the counts are zero and no nation is ranked.
TEST_F(AccountsTest, StartCountsOfAnEmptyStore) {
    const TStartCounts counts = store.startCounts();
    EXPECT_EQ(counts.totalPlayers, 0);
    EXPECT_EQ(counts.totalTeams, 0);
    EXPECT_TRUE(counts.nations.empty());
}

TEST_F(AccountsTest, DeletesOnlyOwnCareersThatAreNotCurrent) {
    const std::int32_t player = makeAccount(QStringLiteral("Journeyman"));
    const std::int32_t other = makeAccount(QStringLiteral("Other"));
    const std::int32_t first = makeTeam(QStringLiteral("First"));
    const std::int32_t second = makeTeam(QStringLiteral("Second"));
    ASSERT_EQ(store.addMember(first, player, TTeamRole::Player), TStoreStatus::Ok);
    ASSERT_EQ(store.addMember(first, other, TTeamRole::Player), TStoreStatus::Ok);
    ASSERT_EQ(store.removeMember(first, player), TStoreStatus::Ok);
    ASSERT_EQ(store.addMember(second, player, TTeamRole::Player), TStoreStatus::Ok);

    // Careers come back in joining order: the team left first, then the current one.
    const std::vector<TCareer> careers = store.careers(player);
    ASSERT_EQ(careers.size(), 2u);
    EXPECT_EQ(careers[0].teamId, first);
    EXPECT_EQ(careers[0].teamName, QStringLiteral("First"));
    EXPECT_FALSE(careers[0].current);
    EXPECT_EQ(careers[1].teamId, second);
    EXPECT_TRUE(careers[1].current);
    const std::int32_t othersCareer = store.careers(other).at(0).id;

    // The current career cannot be deleted, another account's career is treated as missing, and a
    // career deleted once gives NotFound the second time.
    EXPECT_EQ(store.deleteCareer(player, careers[1].id), TStoreStatus::CurrentCareer);
    EXPECT_EQ(store.deleteCareer(player, othersCareer), TStoreStatus::NotFound);
    EXPECT_EQ(store.deleteCareer(player, careers[0].id), TStoreStatus::Ok);
    EXPECT_EQ(store.deleteCareer(player, careers[0].id), TStoreStatus::NotFound);
    ASSERT_EQ(store.careers(player).size(), 1u);
    EXPECT_EQ(store.careers(player)[0].id, careers[1].id);
    // Deleting the player's first-team career left the other member's career with that team in
    // place.
    EXPECT_EQ(store.careers(other).size(), 1u);

    // Leaving makes the career deletable.
    ASSERT_EQ(store.removeMember(second, player), TStoreStatus::Ok);
    EXPECT_EQ(store.deleteCareer(player, careers[1].id), TStoreStatus::Ok);
    EXPECT_TRUE(store.careers(player).empty());
}

TEST_F(AccountsTest, RejoiningATeamContinuesTheCareerWithIt) {
    const std::int32_t player = makeAccount(QStringLiteral("Returner"));
    const std::int32_t team = makeTeam(QStringLiteral("Home"));
    ASSERT_EQ(store.addMember(team, player, TTeamRole::Player), TStoreStatus::Ok);
    const std::int32_t career = store.careers(player).at(0).id;
    ASSERT_EQ(store.removeMember(team, player), TStoreStatus::Ok);
    ASSERT_EQ(store.addMember(team, player, TTeamRole::Admin), TStoreStatus::Ok);
    const std::vector<TCareer> careers = store.careers(player);
    ASSERT_EQ(careers.size(), 1u);
    // Rejoining the same team reuses the earlier career id and marks it current again, even with a
    // different role.
    EXPECT_EQ(careers[0].id, career);
    EXPECT_TRUE(careers[0].current);
}

TEST_F(AccountsTest, PlayerStatsCountCareers) {
    const std::int32_t player = makeAccount(QStringLiteral("Counted"));
    const std::optional<TPlayerStats> none = store.playerStats(player);
    ASSERT_TRUE(none);
    // An account with no careers still has stats, all zero.
    EXPECT_EQ(none->careerTeams, 0);
    EXPECT_EQ(none->careerAppearances, 0);
    const std::int32_t a = makeTeam(QStringLiteral("Alpha"));
    const std::int32_t b = makeTeam(QStringLiteral("Beta"));
    store.addMember(a, player, TTeamRole::Player);
    store.removeMember(a, player);
    store.addMember(b, player, TTeamRole::Player);
    // careerTeams counts the team left as well as the current one.
    EXPECT_EQ(store.playerStats(player)->careerTeams, 2);
    // An id with no account gives no stats at all.
    EXPECT_FALSE(store.playerStats(player + 100));
}
