// The session logic against a recording window and link: the greeting, the login answer
// in its steps, the keepalive count, the forms and the account answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "core/owndata.h"
#include "master/masterclient.h"
#include "proto/verify.h"
#include "proto/wirevalues.h"
#include "recordingsession.h"

using namespace kf;

namespace {

class MasterClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ownData = TOwnData{};
        clearLog();
        c.updateUrl = "http://service.test/update";
    }

    template <class M>
    void receive(const M& m) {
        c.handleRecord(encodeRecord(m));
    }

    // The types of the records sent so far, in order.
    std::vector<int> sentTypes() const {
        std::vector<int> t;
        for (const auto& r : sent) t.push_back(r[0] | r[1] << 8);
        return t;
    }

    template <class M>
    M lastSent() const {
        M m;
        EXPECT_FALSE(sent.empty());
        if (!sent.empty()) {
            EXPECT_TRUE(decodeRecord(sent.back(), m));
        }
        return m;
    }

    static THelloToClient hello(const char* version) {
        THelloToClient h;
        h.clientVersion = version;
        return h;
    }

    static TLoginReplyToClient reply() {
        TLoginReplyToClient r;
        r.playerId = 41;
        r.teamId = 0;
        r.sessionKey = 123456;
        r.usersOnline = 17;
        r.totalPlayers = 900;
        r.totalTeams = 30;
        r.teamRole = 2;
        r.username = "Striker";
        r.teamName = "";
        r.token = "tok-abc";
        return r;
    }

    test::TRecordingSession session;
    TMasterClient c{session, session, session, session, session};
    std::vector<std::string>& trace = session.trace;
    std::vector<std::vector<std::uint8_t>>& sent = session.sent;
    TSavedLogin& saved = session.saved;
    TSavedLogin& boxes = session.boxes;
    int& nationChoice = session.nationChoice;
    int& regionChoice = session.regionChoice;
};

using Trace = std::vector<std::string>;

TEST_F(MasterClientTest, FirstMatchingGreetingLoadsAssetsAndOffersTheSavedLogin) {
    saved = {"Striker", "secret"};
    receive(hello("0092"));
    EXPECT_EQ(trace, (Trace{"assets", "boxes Striker/secret ticked", "loginPage"}));
    EXPECT_TRUE(sent.empty());

    // A greeting on a reopened link before login shows the page again; the
    // assets and the boxes are left as they are.
    trace.clear();
    receive(hello("0092"));
    EXPECT_EQ(trace, (Trace{"loginPage"}));
}

TEST_F(MasterClientTest, SavedLoginWithAnEmptyHalfLeavesTheBoxUnticked) {
    saved = {"Striker", ""};
    receive(hello("0092"));
    EXPECT_EQ(trace, (Trace{"assets", "boxes Striker/", "loginPage"}));
}

TEST_F(MasterClientTest, OtherVersionClosesTheLinkAndShowsTheUpdateNotice) {
    receive(hello("0093"));
    EXPECT_EQ(trace, (Trace{"disconnect", "update http://service.test/update", "assetsMarked"}));
    EXPECT_TRUE(sent.empty());
}

TEST_F(MasterClientTest, GreetingAfterAReconnectLogsInSilentlyWithTheBoxes) {
    ownData.reconnecting = true;
    boxes = {"Striker", "secret"};
    receive(hello("0092"));
    EXPECT_TRUE(trace.empty());
    const auto login = lastSent<TLoginToServer>();
    EXPECT_EQ(login.username, "Striker");
    EXPECT_EQ(login.password, "secret");
    EXPECT_EQ(login.clientVersion, "0092");
}

TEST_F(MasterClientTest, VerificationIsAnsweredWithTheSharedDerivation) {
    TVerifyToClient v;
    v.challenge = {9, 200, 3, 77};
    receive(v);
    EXPECT_EQ(lastSent<TVerifyToServer>().answer, verifyAnswer(v.challenge, clientVersion));
}

TEST_F(MasterClientTest, LoginReplyRunsItsStepsInOrder) {
    TLoginReplyToClient r = reply();
    r.banMarker = true;
    r.askHomeNation = true;
    nationChoice = 3;
    regionChoice = 1;
    receive(r);
    EXPECT_EQ(trace, (Trace{"ban", "label Users online: 17", "startScreen 900", "nationality?", "lobby",
                            "startKeepAlive", "team?"}));
    EXPECT_EQ(sentTypes(), (std::vector<int>{TSetNationalityToServer::type, TJoinRegionTeamToServer::type}));
    TSetNationalityToServer nation;
    ASSERT_TRUE(decodeRecord(sent[0], nation));
    EXPECT_EQ(nation.nation, 3);
    EXPECT_EQ(lastSent<TJoinRegionTeamToServer>().region, 1);

    EXPECT_EQ(ownData.username, "Striker");
    EXPECT_EQ(ownData.playerId, 41);
    EXPECT_EQ(ownData.sessionKey, 123456);
    EXPECT_EQ(ownData.token, "tok-abc");
    EXPECT_EQ(ownData.teamRole, 2);
}

TEST_F(MasterClientTest, LoginReplyInvitationsAndTeamOffer) {
    const struct {
        int invitations;
        int teamId;
        int regionChoice;
        Trace tail;  // the trace after "startKeepAlive"
        int sentRecords;
    } rows[] = {
        {0, 0, -1, {"team?"}, 0},                  // "No thanks"
        {0, 0, 0, {"team?"}, 1},                   // European team
        {1, 0, 0, {"box You have invite"}, 0},
        {3, 0, 0, {"box You have 3 invites"}, 0},
        {0, 12, 0, {}, 0},                         // has a team: nothing offered
    };
    for (const auto& row : rows) {
        trace.clear();
        sent.clear();
        ownData = TOwnData{};
        regionChoice = row.regionChoice;
        TLoginReplyToClient r = reply();
        r.pendingInvitations = row.invitations;
        r.teamId = row.teamId;
        receive(r);
        const auto at = std::find(trace.begin(), trace.end(), "startKeepAlive");
        ASSERT_NE(at, trace.end());
        EXPECT_EQ(Trace(at + 1, trace.end()), row.tail) << row.invitations << " invitations, team " << row.teamId;
        EXPECT_EQ(int(sent.size()), row.sentRecords) << row.invitations << " invitations, team " << row.teamId;
    }
}

TEST_F(MasterClientTest, NationalityDialogClosedWithoutChoiceSendsNothing) {
    TLoginReplyToClient r = reply();
    r.askHomeNation = true;
    r.teamId = 5;
    nationChoice = 0;
    receive(r);
    EXPECT_TRUE(sent.empty());
}

TEST_F(MasterClientTest, LoginReplyAfterAReconnectChangesNoPage) {
    ownData.reconnecting = true;
    for (int i = 0; i < 5; ++i) c.keepAliveTick();
    trace.clear();
    TLoginReplyToClient r = reply();
    r.banMarker = true;
    r.pendingInvitations = 2;
    receive(r);
    EXPECT_EQ(trace, (Trace{"ban"}));
    EXPECT_EQ(c.missedPings(), 0);
    EXPECT_EQ(ownData.username, "Striker");
    EXPECT_EQ(logLines().back(), "Reconnected to masterserver");
}

TEST_F(MasterClientTest, KeepaliveReconnectsOnTheFourthSilentTickAndEveryOneAfter) {
    std::vector<int> reconnectsAfterTick;
    for (int tick = 1; tick <= 6; ++tick) {
        trace.clear();
        c.keepAliveTick();
        if (!trace.empty()) reconnectsAfterTick.push_back(tick);
        EXPECT_EQ(c.missedPings(), tick);
    }
    EXPECT_EQ(reconnectsAfterTick, (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(ownData.reconnecting);
    EXPECT_EQ(std::count(logLines().begin(), logLines().end(),
                         "Connection to masterserver is lost. Trying to reconnect..."),
              3);
    EXPECT_EQ(sentTypes(), std::vector<int>(6, TKeepAliveToServer::type));
}

TEST_F(MasterClientTest, AnsweredKeepalivesNeverReconnect) {
    for (int tick = 0; tick < 10; ++tick) {
        c.keepAliveTick();
        TUsersOnlineToClient u;
        u.usersOnline = tick;
        receive(u);
    }
    EXPECT_EQ(c.missedPings(), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "reconnect"), 0);
    EXPECT_EQ(trace.back(), "label Users online: 9");
    EXPECT_FALSE(ownData.reconnecting);
}

TEST_F(MasterClientTest, LoginSendsAndSavesOnlyAfterTheChecks) {
    c.submitLogin("Str#iker", "secret", true);
    EXPECT_EQ(trace, (Trace{"box Only following characters are allowed for username: a-z 0-9 '_@.-!"}));
    EXPECT_TRUE(sent.empty());

    trace.clear();
    c.submitLogin("", "secret", true);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(sent.empty());

    c.submitLogin("AVeryLongUserName123", "secret", false);
    EXPECT_EQ(trace, (Trace{"save /"}));  // unticked: the saved pair is emptied
    EXPECT_EQ(lastSent<TLoginToServer>().username, "AVeryLongUserNa");  // cut to 15

    trace.clear();
    c.submitLogin("Striker", "secret", true);
    EXPECT_EQ(trace, (Trace{"save Striker/secret"}));
}

TEST_F(MasterClientTest, RegistrationSendsTheAddressAndVersion) {
    c.submitRegistration("Striker", "secret", "bad address", true);
    EXPECT_EQ(trace, (Trace{"box Email is invalid"}));
    EXPECT_TRUE(sent.empty());

    trace.clear();
    c.submitRegistration("Striker", "secret", "striker@example.com", true);
    EXPECT_EQ(trace, (Trace{"save Striker/secret"}));
    const auto m = lastSent<TRegisterToServer>();
    EXPECT_EQ(m.username, "Striker");
    EXPECT_EQ(m.password, "secret");
    EXPECT_EQ(m.email, "striker@example.com");
    EXPECT_EQ(m.clientVersion, "0092");
}

TEST_F(MasterClientTest, ResultsGoToBoxesAndInfoLines) {
    TResultToClient r;
    r.code = 2;
    receive(r);
    r.code = 14;
    receive(r);
    r.code = 0;
    receive(r);
    EXPECT_EQ(trace, (Trace{"box Invalid username or password", "info Changes saved"}));
}

TEST_F(MasterClientTest, AccountAnswersAndActions) {
    TAppearanceToClient a;
    a.body = 2;
    a.hair = 5;
    receive(a);
    TChangeUsernameToClient n;
    n.username = "Renamed";
    receive(n);
    TOnlineStatusToClient s;
    s.online = true;
    receive(s);
    EXPECT_EQ(trace, (Trace{"appearance 25", "renamed Renamed", "box Username changed", "online"}));
    EXPECT_EQ(ownData.username, "Renamed");

    EXPECT_FALSE(c.changeUsername(" Bad"));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(c.changeUsername("Good"));
    EXPECT_EQ(lastSent<TChangeUsernameToServer>().username, "Good");

    c.saveAppearance(0, 2, 4, 99, TRGB{10, 20, 30});
    const auto save = lastSent<TSaveAppearanceToServer>();
    EXPECT_EQ((std::vector<int>{save.body, save.skin, save.hair, save.number, save.shoeRed, save.shoeGreen,
                                save.shoeBlue}),
              (std::vector<int>{0, 2, 4, 99, 10, 20, 30}));

    c.setLookingForTeam(true);
    EXPECT_TRUE(lastSent<TLookingForTeamToServer>().looking);
    EXPECT_TRUE(c.lookingForTeam());
    c.deleteCareer(555);
    EXPECT_EQ(lastSent<TDeleteCareerToServer>().careerId, 555);
    c.askOnlineStatus(41);
    EXPECT_EQ(lastSent<TOnlineStatusToServer>().playerId, 41);
    c.requestAppearance();
    EXPECT_EQ(sentTypes().back(), TAppearanceToServer::type);
}

TEST_F(MasterClientTest, ReopenedLinkLogsInAgainOnlyWhenLoggedIn) {
    c.linkReopened();
    EXPECT_FALSE(ownData.reconnecting);
    receive(reply());
    c.linkReopened();
    EXPECT_TRUE(ownData.reconnecting);
}

}  // namespace
