/*
 * Tests the admin commands on a fresh store from the shared fixture: listing accounts, banning by
 * name, creating teams, adding and removing members, and runAdminCommand, which picks a command by
 * its first word. Each result carries an ok flag and a text. The tests check both that text and
 * the store state the command leaves behind.
 */
#include <gtest/gtest.h>

#include "service/store/admin.h"
#include "storefixture.h"

using namespace kf;

namespace {

using AdminTest = StoreTest;

// Turns the result text into a std::string for gtest failure messages.
std::string text(const TAdminResult& r) { return r.text.toStdString(); }

}  // namespace

TEST_F(AdminTest, ListsAccounts) {
    EXPECT_TRUE(adminListAccounts(store).ok);
    // An empty store lists as one fixed line, still with ok set.
    EXPECT_EQ(adminListAccounts(store).text, QStringLiteral("no accounts"));

    const std::int32_t swede = makeAccount(QStringLiteral("Sven"), 3);
    makeAccount(QStringLiteral("Nomad"));
    store.setBanned(swede, true);
    store.recordLogin(swede, 86400 * 365);  // 1971-01-01 00:00 UTC

    const TAdminResult r = adminListAccounts(store);
    ASSERT_TRUE(r.ok);
    const QStringList lines = r.text.split(QLatin1Char('\n'));
    // A header, then one line per account, Sven before Nomad as they were created.
    ASSERT_EQ(lines.size(), 3) << text(r);
    EXPECT_TRUE(lines[0].contains(QLatin1String("name")) && lines[0].contains(QLatin1String("last login")));
    const QStringList sven = lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Split on spaces, the columns are id, name, nation code, ban flag and last login as date,
    // time and UTC; nation 3 prints as SWE.
    EXPECT_EQ(sven, (QStringList{QString::number(swede), "Sven", "SWE", "yes", "1971-01-01", "00:00", "UTC"}));
    const QStringList nomad = lines[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // No nation shows as - and no login as never; the id column is skipped.
    EXPECT_EQ(nomad.mid(1), (QStringList{"Nomad", "-", "no", "never"}));
}

TEST_F(AdminTest, BansAndUnbansByName) {
    const std::int32_t id = makeAccount(QStringLiteral("Cheater"));
    // The name matches in any letter case, and the reply uses the stored spelling.
    TAdminResult r = adminBan(store, QStringLiteral("cheater"));
    EXPECT_TRUE(r.ok) << text(r);
    EXPECT_TRUE(r.text.contains(QLatin1String("Cheater"))) << text(r);
    EXPECT_TRUE(store.account(id)->banned);
    // Banning an account that is already banned still succeeds.
    EXPECT_TRUE(adminBan(store, QStringLiteral("Cheater")).ok);
    EXPECT_TRUE(store.account(id)->banned);

    r = adminUnban(store, QStringLiteral("CHEATER"));
    EXPECT_TRUE(r.ok) << text(r);
    EXPECT_FALSE(store.account(id)->banned);

    r = adminBan(store, QStringLiteral("Ghost"));
    EXPECT_FALSE(r.ok);
    // An unknown name fails with a message that quotes it.
    EXPECT_EQ(r.text, QStringLiteral("no account named \"Ghost\""));
    EXPECT_FALSE(adminUnban(store, QStringLiteral("Ghost")).ok);
}

TEST_F(AdminTest, CreatesTeams) {
    TAdminResult r = adminCreateTeam(store, QStringLiteral("Harbour FC"));
    EXPECT_TRUE(r.ok) << text(r);
    ASSERT_TRUE(store.findTeam(QStringLiteral("harbour fc")));
    // Without the third argument, a new team allows joining.
    EXPECT_TRUE(store.findTeam(QStringLiteral("harbour fc"))->settings.allowJoining);

    r = adminCreateTeam(store, QStringLiteral("HARBOUR FC"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.text.contains(QLatin1String("exists already"))) << text(r);

    r = adminCreateTeam(store, QStringLiteral("Bad#Name"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.text.contains(QLatin1String("not a valid team name"))) << text(r);

    EXPECT_TRUE(adminCreateTeam(store, QStringLiteral("Private"), false).ok);
    EXPECT_FALSE(store.findTeam(QStringLiteral("Private"))->settings.allowJoining);
}

TEST_F(AdminTest, AddsPlayersToTeamsWithRoles) {
    const std::int32_t ann = makeAccount(QStringLiteral("Ann"));
    const std::int32_t ben = makeAccount(QStringLiteral("Ben"));
    const std::int32_t cid = makeAccount(QStringLiteral("Cid"));
    makeTeam(QStringLiteral("Reds"));
    makeTeam(QStringLiteral("Blues"));

    // The role word matches in any letter case and the reply names the role as stored; the numeral
    // 1 is taken as Admin, and an omitted role as Player.
    TAdminResult r = adminAddToTeam(store, QStringLiteral("ann"), QStringLiteral("reds"), QStringLiteral("master"));
    EXPECT_TRUE(r.ok) << text(r);
    EXPECT_EQ(r.text, QStringLiteral("Added Ann to \"Reds\" as Master"));
    EXPECT_EQ(store.membership(ann)->role, TTeamRole::Master);
    EXPECT_TRUE(adminAddToTeam(store, QStringLiteral("Ben"), QStringLiteral("Reds"), QStringLiteral("1")).ok);
    EXPECT_EQ(store.membership(ben)->role, TTeamRole::Admin);
    EXPECT_TRUE(adminAddToTeam(store, QStringLiteral("Cid"), QStringLiteral("Blues")).ok);
    EXPECT_EQ(store.membership(cid)->role, TTeamRole::Player);

    struct Case {
        QString player, team, role, message;
    };
    // Each refusal has an exact message; the numeral 3 is refused like an unknown word, and a
    // player already in a team cannot be added to another.
    const Case refusals[] = {
        {"Nobody", "Reds", "Player", "no account named \"Nobody\""},
        {"Cid", "Greens", "Player", "no team named \"Greens\""},
        {"Cid", "Reds", "Captain", "unknown role \"Captain\": Player, Admin or Master"},
        {"Cid", "Reds", "3", "unknown role \"3\": Player, Admin or Master"},
        {"Ann", "Blues", "Player", "Ann is in team \"Reds\" already"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.message.toStdString());
        r = adminAddToTeam(store, c.player, c.team, c.role);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text, c.message);
    }
    // None of the refusals moved Cid out of Blues.
    EXPECT_EQ(store.membership(cid)->teamName, QStringLiteral("Blues"));

    r = adminRemoveFromTeam(store, QStringLiteral("cid"));
    EXPECT_TRUE(r.ok) << text(r);
    EXPECT_FALSE(store.membership(cid));
    r = adminRemoveFromTeam(store, QStringLiteral("cid"));
    EXPECT_FALSE(r.ok);
    // Removing a player who is in no team fails with this text.
    EXPECT_EQ(r.text, QStringLiteral("Cid is in no team"));
}

TEST_F(AdminTest, CommandLineWords) {
    makeAccount(QStringLiteral("Dora"));
    struct Case {
        QStringList args;
        bool ok;
    };
    // The cases run in order on one store, so later ones rely on earlier ones: Dora joins Club
    // One, leaves, then joins Club Two. Only closed is accepted as a team's third word; a wrong
    // argument count, an unknown command and an empty command all fail.
    const Case cases[] = {
        {{"accounts"}, true},
        {{"create-team", "Club One"}, true},
        {{"create-team", "Club Two", "closed"}, true},
        {{"create-team", "Club Three", "open"}, false},
        {{"add-to-team", "Dora", "Club One", "Admin"}, true},
        {{"remove-from-team", "Dora"}, true},
        {{"add-to-team", "Dora", "Club Two"}, true},
        {{"ban", "Dora"}, true},
        {{"unban", "Dora"}, true},
        {{"ban"}, false},
        {{"ban", "Dora", "extra"}, false},
        {{"promote", "Dora"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const TAdminResult r = runAdminCommand(store, c.args);
        EXPECT_EQ(r.ok, c.ok) << text(r);
        if (!c.ok) {
            // The text of each failed command includes the usage text.
            EXPECT_TRUE(r.text.contains(adminUsage())) << text(r);
        }
    }
    // The refused open form made no team.
    EXPECT_FALSE(store.findTeam(QStringLiteral("Club Three")));
    EXPECT_FALSE(store.findTeam(QStringLiteral("Club Two"))->settings.allowJoining);
    EXPECT_EQ(store.membership(store.findAccount(QStringLiteral("Dora"))->id)->teamName, QStringLiteral("Club Two"));
}
