// The master server over real sockets: greeting, registration, login and its
// reply, keepalive, account actions, and what hostile clients get.

#include "core/rgb.h"
#include "masterfixture.h"

#include "proto/resultcodes.h"
#include "proto/servicenotice.h"
#include "proto/verify.h"

#include <QElapsedTimer>
#include <QRegularExpression>

using namespace kf;
using namespace kf::test;

namespace {

std::uint8_t resultOf(TRawClient& c) {
    const std::optional<TResultToClient> r = c.next<TResultToClient>();
    EXPECT_TRUE(r.has_value()) << "no result record";
    return r ? r->code : 0;
}

}  // namespace

// With verification turned off, the greeting carries the configured client version, "0093" here,
// and no verify challenge is sent.
TEST_F(MasterTest, GreetsWithTheExpectedVersion) {
    TMasterSettings s = testSettings();
    s.clientVersion = "0093";
    start(s);
    TRawClient c(server->port());
    const std::optional<THelloToClient> hello = c.next<THelloToClient>();
    ASSERT_TRUE(hello.has_value());
    EXPECT_EQ(hello->clientVersion, "0093");
    EXPECT_EQ(c.inbox.count<TVerifyToClient>(), 0);
}

// The login names version "0091", which differs from the client version the server is running
// with. The server closes the connection without sending any login reply, so a mismatched client
// never sees account data.
TEST_F(MasterTest, ALoginWithAnotherVersionIsClosed) {
    registerNew("Versioned");
    TRawClient& c = connect();
    c.send(loginRecord("Versioned", "secret", "0091"));
    EXPECT_TRUE(c.waitClosed());
    EXPECT_EQ(c.inbox.count<TLoginReplyToClient>(), 0);
}

// Registration logs the new account straight in. A brand-new account has no team, role or
// invitations, and no home-nation question or ban. It gets a positive session key and is counted
// as the only player online and in total.
TEST_F(MasterTest, RegistrationLogsInWithTheSessionData) {
    auto [c, reply] = registerNew("Alice");
    EXPECT_GT(reply.playerId, 0);
    EXPECT_EQ(reply.teamId, 0);
    EXPECT_EQ(reply.teamRole, 0);
    EXPECT_TRUE(reply.teamName.empty());
    EXPECT_GT(reply.sessionKey, 0);
    // The token must be exactly 32 ASCII letters or digits, with nothing before or after.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{32}$").match(QString::fromStdString(reply.token.str())).hasMatch())
        << reply.token.str();
    EXPECT_EQ(reply.username, "Alice");
    EXPECT_EQ(reply.usersOnline, 1);
    EXPECT_EQ(reply.totalPlayers, 1);
    EXPECT_EQ(reply.pendingInvitations, 0);
    EXPECT_FALSE(reply.askHomeNation);
    EXPECT_FALSE(reply.banMarker);
    // The lower-case lookup still finds "Alice", so stored names are matched without regard to
    // case. The e-mail that registerNew sent is stored as given.
    const std::optional<TAccount> stored = store.findAccount("alice");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, reply.playerId);
    EXPECT_EQ(stored->nation, kNoNation);
    EXPECT_EQ(stored->email, "Alice@example.com");
}

// Before this login the store holds four accounts: Bob, Sven, Stig and Gino. There are two teams.
// Bob is admin of one team and has one invitation to the other.
TEST_F(MasterTest, LoginReplyCarriesTeamInvitationsAndCounts) {
    auto [first, registered] = registerNew("Bob");
    const std::int32_t bob = registered.playerId;
    const std::int32_t team = store.createTeam("Bobcats", true).value;
    ASSERT_EQ(store.addMember(team, bob, TTeamRole::Admin), TStoreStatus::Ok);
    const std::int32_t other = store.createTeam("Others", true).value;
    ASSERT_EQ(store.invite(other, bob), TStoreStatus::Ok);
    // Accounts made directly in the store take a nation as their last argument. Sven and Stig get
    // nation 3 and Gino nation 4, so the reply's per-nation tallies have known numbers.
    ASSERT_TRUE(store.createAccount("Sven", "sven@example.com", hashPassword("pw", TPasswordCost::cheapest()), 3).ok());
    ASSERT_TRUE(store.createAccount("Stig", "stig@example.com", hashPassword("pw", TPasswordCost::cheapest()), 3).ok());
    ASSERT_TRUE(store.createAccount("Gino", "gino@example.com", hashPassword("pw", TPasswordCost::cheapest()), 4).ok());

    // Logging in as "BOB" reaches the account registered as "Bob". The reply gives the stored
    // spelling of the name.
    auto [c, reply] = loginNew("BOB");
    EXPECT_EQ(reply.playerId, bob);
    EXPECT_EQ(reply.username, "Bob");
    EXPECT_EQ(reply.teamId, team);
    EXPECT_EQ(reply.teamName, "Bobcats");
    // The admin role reaches the client as 1.
    EXPECT_EQ(reply.teamRole, 1);
    EXPECT_EQ(reply.pendingInvitations, 1);
    EXPECT_EQ(reply.totalPlayers, 4);
    EXPECT_EQ(reply.totalTeams, 2);
    // Each slot pairs a nation with its player count. Slot 0 is nation 3 with its two players, and
    // slot 1 is nation 4 with one. The third slot has nobody in it.
    EXPECT_EQ(reply.nationIndex[0], 3);
    EXPECT_EQ(reply.nationPlayers[0], 2);
    EXPECT_EQ(reply.nationIndex[1], 4);
    EXPECT_EQ(reply.nationPlayers[1], 1);
    EXPECT_EQ(reply.nationPlayers[2], 0);
    // Each login gets a fresh session key and token, so the ones from registration cannot be
    // reused.
    EXPECT_NE(reply.sessionKey, registered.sessionKey);
    EXPECT_NE(reply.token, registered.token);
}

// The name is taken in its original spelling and with the case swapped. Both times the answer is
// kResultUsernameTaken, and the connection stays open so the client can try another name.
TEST_F(MasterTest, ATakenNameGivesResult1) {
    registerNew("Carol");
    for (const char* name : {"Carol", "cAROL"}) {
        TRawClient& c = connect();
        c.send(registerRecord(name, "other", "x@example.com"));
        EXPECT_EQ(resultOf(c), kResultUsernameTaken) << name;
        EXPECT_FALSE(c.isClosed());
    }
    // Neither refused attempt created an account.
    EXPECT_EQ(store.listAccounts().size(), 1u);
}

// A wrong password, the right password with one letter's case changed, and an unknown name all get
// the same kResultBadLogin. The answer therefore does not reveal which of name or password was
// wrong.
TEST_F(MasterTest, AWrongNameOrPasswordGivesResult2) {
    registerNew("Dave", "right");
    const std::pair<const char*, const char*> attempts[] = {{"Dave", "wrong"}, {"Dave", "Right"}, {"Nobody", "right"}};
    for (const auto& [name, password] : attempts) {
        TRawClient& c = connect();
        c.send(loginRecord(name, password));
        EXPECT_EQ(resultOf(c), kResultBadLogin) << name << "/" << password;
        EXPECT_EQ(c.inbox.count<TLoginReplyToClient>(), 0);
    }
}

// Each case breaks one rule on names, passwords or e-mail addresses. Every one must be answered
// with kResultBadLogin and must leave the store without a new account.
TEST_F(MasterTest, FieldsTheClientWouldRefuseAreRefused) {
    struct Case {
        const char* what;
        TRegisterToServer record;
    };
    const Case cases[] = {
        {"empty name", registerRecord("", "pw", "a@example.com")},
        {"name with #", registerRecord("bad#name", "pw", "a@example.com")},
        {"accented name", registerRecord("J\xe9r\xf4me", "pw", "a@example.com")},
        {"blank before name", registerRecord(" lead", "pw", "a@example.com")},
        {"blank after name", registerRecord("trail ", "pw", "a@example.com")},
        {"empty password", registerRecord("nopass", "", "a@example.com")},
        {"blank after password", registerRecord("blankpw", "pw ", "a@example.com")},
        {"empty e-mail", registerRecord("nomail", "pw", "")},
        {"e-mail without dot", registerRecord("nodot", "pw", "a@example")},
        {"blank before e-mail", registerRecord("blankmail", "pw", " a@example.com")},
        {"control character name", registerRecord("ctl\x01", "pw", "a@example.com")},
    };
    TMasterSettings s = testSettings();
    // Every case opens and keeps its own connection from the same local address. The per-address
    // limit is raised to the number of cases so that no connection is refused before its record is
    // sent.
    s.maxConnectionsPerAddress = int(std::size(cases));
    start(s);
    for (const Case& c : cases) {
        TRawClient& client = connect();
        client.send(c.record);
        EXPECT_EQ(resultOf(client), kResultBadLogin) << c.what;
    }
    EXPECT_TRUE(store.listAccounts().empty());
}

// A keepalive is answered even before login. An anonymous connection is not counted, so the answer
// is 0 here. Later the anonymous connection is still open while Erin and Frank are logged in, and
// the count is 2.
TEST_F(MasterTest, KeepAliveIsAnsweredWithUsersOnline) {
    TRawClient& anonymous = connect();
    anonymous.send(TKeepAliveToServer{});
    std::optional<TUsersOnlineToClient> online = anonymous.next<TUsersOnlineToClient>();
    ASSERT_TRUE(online.has_value());
    EXPECT_EQ(online->usersOnline, 0);

    registerNew("Erin");
    auto [b, rb] = registerNew("Frank");
    b->send(TKeepAliveToServer{});
    online = b->next<TUsersOnlineToClient>();
    ASSERT_TRUE(online.has_value());
    EXPECT_EQ(online->usersOnline, 2);
}

// Logging the same account in again, with its name in different case, displaces the first session.
// That session gets the displaced notice with value 0 and is then closed. The online count stays
// at 1, and the newer session keeps working.
TEST_F(MasterTest, ASecondLoginClosesTheFirst) {
    auto [first, r1] = registerNew("Grace");
    auto [second, r2] = loginNew("grace");
    // The first is told why before its connection ends.
    const std::optional<TReservedToClient> told = first->next<TReservedToClient>();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(serviceNotice(*told), (TServiceNoticeInfo{TServiceNotice::displaced, 0}));
    EXPECT_TRUE(first->waitClosed());
    EXPECT_EQ(r2.playerId, r1.playerId);
    EXPECT_EQ(r2.usersOnline, 1);
    second->send(TKeepAliveToServer{});
    const std::optional<TUsersOnlineToClient> online = second->next<TUsersOnlineToClient>();
    ASSERT_TRUE(online.has_value());
    EXPECT_EQ(online->usersOnline, 1);
    EXPECT_FALSE(second->isClosed());
}

// The appearance request and the status query come before login. The keepalive after them is
// answered, and records are handled in the order they arrive. So once its answer has been taken
// and the loop has settled, an empty inbox shows the earlier two drew nothing. The connection also
// stays open, so they are ignored rather than punished.
TEST_F(MasterTest, OnlyAccountRecordsAreTakenBeforeLogin) {
    TRawClient& c = connect();
    c.send(TAppearanceToServer{});
    TOnlineStatusToServer status;
    status.playerId = 1;
    c.send(status);
    c.send(TKeepAliveToServer{});
    ASSERT_TRUE(c.next<TUsersOnlineToClient>().has_value());
    settle();
    EXPECT_EQ(c.inbox.size(), 0u) << "answered a record before login";
    EXPECT_FALSE(c.isClosed());
}

// A new account's appearance reads {1, 0, 0, 0} until something is saved.
TEST_F(MasterTest, AppearanceRoundTrip) {
    auto [c, r] = registerNew("Judy");
    c->send(TAppearanceToServer{});
    std::optional<TAppearanceToClient> a = c->next<TAppearanceToClient>();
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, (TAppearanceToClient{1, 0, 0, 0}));

    TSaveAppearanceToServer save{2, 1, 4, 42, 10, 20, 30};
    c->send(save);
    // Each of these saves has one field pushed past the values that are accepted. The later read
    // still shows the earlier save, so each of them is dropped whole.
    TSaveAppearanceToServer outOfRange[] = {{3, 0, 0, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0, 0}, {0, 0, 6, 0, 0, 0, 0},
                                            {0, 0, 0, 100, 0, 0, 0}};
    for (const auto& bad : outOfRange) c->send(bad);
    c->send(TAppearanceToServer{});
    a = c->next<TAppearanceToClient>();
    ASSERT_TRUE(a.has_value());
    // The answer packs the shoe colour into 16 bits with toRgb565. The store still keeps the full
    // colour, {10, 20, 30}.
    EXPECT_EQ(*a, (TAppearanceToClient{2, 1, 4, 42, static_cast<std::int16_t>(toRgb565({10, 20, 30}))}));
    EXPECT_EQ(store.account(r.playerId)->appearance.shoeColour, (TRGB{10, 20, 30}));

    // The client knows the colour only in 16 bits: sent back so, the stored
    // colour stays exact; another colour replaces it.
    const TRGB seen = fromRgb565(static_cast<std::uint16_t>(a->shoeColour));
    // The precondition for the next step: decoding the 16-bit colour loses low bits, so the colour
    // the client sees is not the one stored.
    ASSERT_NE(seen, (TRGB{10, 20, 30}));
    c->send(TSaveAppearanceToServer{1, 1, 4, 42, seen.r, seen.g, seen.b});
    // The appearance request serves as a barrier. Its answer comes only after the save sent before
    // it has been handled.
    c->send(TAppearanceToServer{});
    ASSERT_TRUE(c->next<TAppearanceToClient>().has_value());
    // The body type change in the same save is applied, even though the colour in it is left
    // alone.
    EXPECT_EQ(store.account(r.playerId)->appearance.bodyType, 1);
    EXPECT_EQ(store.account(r.playerId)->appearance.shoeColour, (TRGB{10, 20, 30}));
    // A red channel of 200 packs to a different 16-bit value, so this colour counts as a real
    // change and is stored exactly.
    c->send(TSaveAppearanceToServer{1, 1, 4, 42, 200, 20, 30});
    c->send(TAppearanceToServer{});
    ASSERT_TRUE(c->next<TAppearanceToClient>().has_value());
    EXPECT_EQ(store.account(r.playerId)->appearance.shoeColour, (TRGB{200, 20, 30}));
}

// A name taken in another case is refused with kResultUsernameTaken. A malformed name gets no
// answer at all. A valid name is answered, stored, and works for the next login.
TEST_F(MasterTest, ChangeUsername) {
    registerNew("Mallory");
    auto [c, r] = registerNew("Niaj");
    TChangeUsernameToServer change;
    change.username = "mallory";
    c->send(change);
    EXPECT_EQ(resultOf(*c), kResultUsernameTaken);

    change.username = "bad#name";
    c->send(change);
    change.username = "Oscar";
    c->send(change);
    const std::optional<TChangeUsernameToClient> answer = c->next<TChangeUsernameToClient>();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->username, "Oscar");
    // After the one answer is taken the inbox must be empty, which shows "bad#name" was answered
    // with nothing.
    EXPECT_EQ(c->inbox.size(), 0u) << "the bad name was answered";
    EXPECT_EQ(store.account(r.playerId)->name, "Oscar");
    auto [again, r2] = loginNew("Oscar");
    EXPECT_EQ(r2.playerId, r.playerId);
}

// While the player belongs to a team, deleting the career answers kResultCurrentCareer. Once the
// player has left the team, the same request answers kResultPlayerChanged and leaves the player
// with no careers.
TEST_F(MasterTest, DeleteCareerAnswers21ForTheCurrentAnd20Otherwise) {
    auto [c, r] = registerNew("Peggy");
    const std::int32_t team = store.createTeam("Peggies", true).value;
    ASSERT_EQ(store.addMember(team, r.playerId, TTeamRole::Player), TStoreStatus::Ok);
    const std::int32_t career = store.careers(r.playerId).at(0).id;
    TDeleteCareerToServer del;
    del.careerId = career;
    c->send(del);
    EXPECT_EQ(resultOf(*c), kResultCurrentCareer);

    ASSERT_EQ(store.removeMember(team, r.playerId), TStoreStatus::Ok);
    c->send(del);
    EXPECT_EQ(resultOf(*c), kResultPlayerChanged);
    EXPECT_TRUE(store.careers(r.playerId).empty());

    // Another player's career is not the player's to delete.
    auto [other, ro] = registerNew("Rupert");
    ASSERT_EQ(store.addMember(team, ro.playerId, TTeamRole::Player), TStoreStatus::Ok);
    // Peggy's connection names Rupert's career. No result is sent back, and Rupert keeps the
    // career.
    del.careerId = store.careers(ro.playerId).at(0).id;
    c->send(del);
    // Answered through the store's thread after the deletion was tried.
    c->send(TAppearanceToServer{});
    ASSERT_TRUE(c->next<TAppearanceToClient>().has_value());
    EXPECT_EQ(c->inbox.count<TResultToClient>(), 0);
    EXPECT_EQ(store.careers(ro.playerId).size(), 1u);
}

// Players already online get a user-connected record naming the newcomer. The newcomer's keepalive
// answer is a barrier: any record about its own login would have come before it, and none did.
TEST_F(MasterTest, UserConnectedReachesTheOthers) {
    auto [first, r1] = registerNew("Sybil");
    auto [second, r2] = registerNew("Trent");
    const std::optional<TUserConnectedToClient> seen = first->next<TUserConnectedToClient>();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->username, "Trent");
    second->send(TKeepAliveToServer{});
    ASSERT_TRUE(second->next<TUsersOnlineToClient>().has_value());
    EXPECT_EQ(second->inbox.count<TUserConnectedToClient>(), 0) << "told about its own login";
}

// With verification on, a client that skips the challenge and goes straight to registration is
// closed.
TEST_F(MasterTest, VerificationComesFirstAndAWrongAnswerCloses) {
    TMasterSettings s = testSettings();
    s.verifyClients = true;
    start(s);
    TRawClient unverified(server->port());
    ASSERT_TRUE(unverified.next<THelloToClient>().has_value());
    unverified.send(registerRecord("Unverified", "secret"));
    EXPECT_TRUE(unverified.waitClosed());

    // The lambda opens a client and checks that the challenge is its first record. It answers with
    // verifyAnswer computed for the challenge and clientVersion, and flips one bit of byte 3 when
    // a wrong answer is wanted.
    auto verified = [&](bool right) {
        auto c = std::make_unique<TRawClient>(server->port());
        // The lambda waits for at least two records so it can check which one came first.
        EXPECT_TRUE(waitUntil([&] { return c->inbox.size() >= 2; }));
        EXPECT_TRUE(std::holds_alternative<TVerifyToClient>(c->inbox.records().at(0))) << "verify must come first";
        const TVerifyToClient challenge = c->inbox.take<TVerifyToClient>().value_or(TVerifyToClient{});
        TVerifyToServer answer;
        answer.answer = verifyAnswer(challenge.challenge, clientVersion);
        if (!right) answer.answer[3] ^= 1;
        c->send(answer);
        return c;
    };
    auto wrong = verified(false);
    EXPECT_TRUE(wrong->waitClosed());

    auto right = verified(true);
    right->send(registerRecord("Victor", "secret", "victor@example.com"));
    EXPECT_TRUE(right->next<TLoginReplyToClient>().has_value());
}

// A banned account still logs in. Only the ban marker in the reply shows the ban.
TEST_F(MasterTest, BannedAccountsLogInWithTheBanByte) {
    registerNew("Walter");
    ASSERT_EQ(store.setBanned(store.findAccount("Walter")->id, true), TStoreStatus::Ok);
    auto [c, r] = loginNew("Walter");
    EXPECT_TRUE(r.banMarker);
}

// The account is created with a nation but no home nation, so the login reply asks the client to
// choose one.
TEST_F(MasterTest, HomeNationIsAskedUntilChosen) {
    ASSERT_TRUE(store.createAccount("Wendy", "w@example.com", hashPassword("secret", TPasswordCost::cheapest()),
                                    kUnitedKingdom)
                    .ok());
    auto [c, r] = loginNew("Wendy");
    EXPECT_TRUE(r.askHomeNation);
    // The values 0, 4 and -1 are sent before 2, and the keepalive answer marks the point where all
    // four have been handled. The next login stops asking, and the stored home nation is 2.
    for (int bad : {0, 4, -1}) {
        TSetNationalityToServer m;
        m.nation = bad;
        c->send(m);
    }
    TSetNationalityToServer m;
    m.nation = 2;
    c->send(m);
    c->send(TKeepAliveToServer{});
    ASSERT_TRUE(c->next<TUsersOnlineToClient>().has_value());
    auto [again, r2] = loginNew("Wendy");
    EXPECT_FALSE(r2.askHomeNation);
    EXPECT_EQ(store.account(r.playerId)->homeNation, 2);
}

// One player queries another's online status, which reports true while the other is connected. The
// looking-for-team flag the other sent is written to the store. After the other disconnects and
// the hub counts only one user, the same query reports false.
TEST_F(MasterTest, OnlineStatusAndLookingForTeam) {
    auto [a, ra] = registerNew("Xavier");
    auto [b, rb] = registerNew("Yvonne");
    b->send(TLookingForTeamToServer{true});
    TOnlineStatusToServer ask;
    ask.playerId = rb.playerId;
    a->send(ask);
    std::optional<TOnlineStatusToClient> status = a->next<TOnlineStatusToClient>();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->online);
    b->send(TAppearanceToServer{});  // answered after the flag was written
    ASSERT_TRUE(b->next<TAppearanceToClient>().has_value());
    EXPECT_TRUE(store.account(rb.playerId)->lookingForTeam);

    b->socket().disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return hub->usersOnline() == 1; }));
    a->send(ask);
    status = a->next<TOnlineStatusToClient>();
    ASSERT_TRUE(status.has_value());
    EXPECT_FALSE(status->online);
}

// Region 1 puts Zara in the team named "South America", and that team's settings record region 1.
// Amos sends region 7 and then region 0, and ends up in "Europe".
TEST_F(MasterTest, JoinRegionTeamPutsThePlayerInTheRegionsTeam) {
    auto [a, ra] = registerNew("Zara");
    auto [b, rb] = registerNew("Amos");
    TJoinRegionTeamToServer join;
    join.region = 1;
    a->send(join);
    join.region = 7;
    b->send(join);
    join.region = 0;
    b->send(join);
    ASSERT_TRUE(waitUntil([&] { return store.membership(rb.playerId).has_value(); }));
    EXPECT_EQ(store.membership(ra.playerId)->teamName, "South America");
    EXPECT_EQ(store.membership(rb.playerId)->teamName, "Europe");
    EXPECT_EQ(store.findTeam("South America")->settings.region, 1);

    // Team mates hear of each other's logins whatever the announcement budget.
    auto [c, rc] = registerNew("Bert");
    // The join record still holds region 0, so Bert joins the same team as Amos. In the hub's
    // registry that team then holds both online members.
    c->send(join);
    a->send(TKeepAliveToServer{});
    ASSERT_TRUE(a->next<TUsersOnlineToClient>().has_value());
    ASSERT_TRUE(waitUntil([&] { return store.membership(rc.playerId).has_value(); }));
    EXPECT_EQ(store.membership(rc.playerId)->teamId, store.membership(rb.playerId)->teamId);
    const std::int32_t europe = store.membership(rb.playerId)->teamId;
    EXPECT_TRUE(waitUntil([&] { return hub->registry().team(europe).size() == 2u; }));
}

// After two free failures, the third wrong password is answered no sooner than 400 ms. The first
// delay and the cap are both 400, so that is the exact wait. The right password sent next waits at
// least as long.
TEST_F(MasterTest, RepeatedFailedLoginsAreAnsweredLater) {
    TMasterSettings s = testSettings();
    s.freeLoginFailures = 2;
    s.firstLoginDelayMs = 400;
    s.maxLoginDelayMs = 400;
    start(s);
    registerNew("Carl", "right");
    TRawClient& c = connect();
    for (int i = 0; i < 2; ++i) {
        c.send(loginRecord("Carl", "wrong"));
        EXPECT_EQ(resultOf(c), kResultBadLogin);
    }
    QElapsedTimer clock;
    clock.start();
    c.send(loginRecord("Carl", "wrong"));
    EXPECT_EQ(resultOf(c), kResultBadLogin);
    EXPECT_GE(clock.elapsed(), 400);
    // The right password waits as long, so the time does not tell it apart.
    clock.restart();
    c.send(loginRecord("Carl", "right"));
    EXPECT_TRUE(c.next<TLoginReplyToClient>().has_value());
    EXPECT_GE(clock.elapsed(), 400);
}

// Two registrations fill this address's window. A third is refused with the tooManyRegistrations
// notice carrying 10, and no account is made.
TEST_F(MasterTest, RegistrationsPerAddressAreLimited) {
    TMasterSettings s = testSettings();
    s.registrationsPerWindow = 2;
    start(s);
    registerNew("Reg1");
    registerNew("Reg2");
    TRawClient& c = connect();
    c.send(registerRecord("Reg3", "secret", "reg3@example.com"));
    // Told what happened and how long to wait (the window is ten minutes).
    const std::optional<TReservedToClient> refused = c.next<TReservedToClient>();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(serviceNotice(*refused), (TServiceNoticeInfo{TServiceNotice::tooManyRegistrations, 10}));
    EXPECT_FALSE(store.findAccount("Reg3").has_value());
    // A taken name is answered before the limit is consulted.
    c.send(registerRecord("Reg1", "secret", "reg1@example.com"));
    EXPECT_EQ(resultOf(c), kResultUsernameTaken);

    // This client connects from another local address, so the limit counted for the first address
    // does not apply to it. The refused registration created nothing, so "Reg3" is still free
    // here.
    TRawClient other(server->port(), QHostAddress("127.0.0.4"));
    ASSERT_TRUE(other.next<THelloToClient>().has_value());
    other.send(registerRecord("Reg3", "secret", "reg3@example.com"));
    EXPECT_TRUE(other.next<TLoginReplyToClient>().has_value());
}
