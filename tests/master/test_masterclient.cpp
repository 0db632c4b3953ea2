// The session logic against a recording window and link: the greeting, the login answer
// in its steps, the keepalive count, the forms and the account answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "core/owndata.h"
#include "master/masterclient.h"
#include "proto/servicenotice.h"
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

    // The keeper gives a logged-in link up: the session hears of it.
    void loseLink() {
        session.link.phase = TLinkPhase::waiting;
        session.link.session = true;
        c.linkChanged(session.link);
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

// Closed for good before the notice, so no keepalive or retry brings a second one.
TEST_F(MasterClientTest, OtherVersionClosesTheLinkForGoodWithOneNotice) {
    receive(hello("0093"));
    const std::string closed = "closeLink " + std::to_string(int(TLinkPhase::outdated));
    EXPECT_EQ(trace, (Trace{closed, "update http://service.test/update", "assetsMarked"}));
    receive(hello("0093"));
    receive(hello("0092"));
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_TRUE(sent.empty());
}

TEST_F(MasterClientTest, GreetingAfterALostLinkLogsInSilentlyWithTheBoxes) {
    receive(reply());
    loseLink();
    trace.clear();
    sent.clear();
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
    // Timer1 first: the dialogs are modal and the link must live through them.
    EXPECT_EQ(trace, (Trace{"ban", "startKeepAlive", "label Users online: 17", "startScreen 900", "nationality?",
                            "lobby", "team?"}));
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
        Trace tail;  // the trace after "lobby"
        int sentRecords;
    } rows[] = {
        {0, 0, -1, {"team?"}, 0},                  // "No thanks"
        {0, 0, 0, {"team?"}, 1},                   // European team
        {1, 0, 0, {"box You have invite"}, 0},
        {3, 0, 0, {"box You have 3 invites"}, 0},
        {0, 12, 0, {}, 0},                         // has a team: nothing offered
    };
    for (const auto& row : rows) {
        test::TRecordedClient fresh;  // a first login each time
        const Trace& trace = fresh.s.trace;
        const auto& sent = fresh.s.sent;
        ownData = TOwnData{};
        fresh.s.regionChoice = row.regionChoice;
        TLoginReplyToClient r = reply();
        r.pendingInvitations = row.invitations;
        r.teamId = row.teamId;
        fresh.c.handleRecord(encodeRecord(r));
        const auto at = std::find(trace.begin(), trace.end(), "lobby");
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

// The loss is told once, however long the link stays down; its return once,
// with a fresh count. No page changes and no dialog comes back.
TEST_F(MasterClientTest, LostLinkIsToldOnceAndTheSilentLoginChangesNoPage) {
    receive(reply());
    trace.clear();
    loseLink();
    session.link.phase = TLinkPhase::connecting;
    c.linkChanged(session.link);
    loseLink();
    const std::string lost = "Connection to masterserver is lost. Trying to reconnect...";
    EXPECT_EQ(trace, (Trace{"info " + lost}));
    EXPECT_TRUE(ownData.reconnecting);

    trace.clear();
    receive(hello("0092"));
    TLoginReplyToClient r = reply();
    r.banMarker = true;
    r.pendingInvitations = 2;
    r.usersOnline = 4;
    receive(r);
    EXPECT_EQ(trace, (Trace{"ban", "info Reconnected to masterserver", "label Users online: 4"}));
    EXPECT_EQ(c.missedPings(), 0);
    EXPECT_EQ(ownData.username, "Striker");
    EXPECT_EQ(std::count(logLines().begin(), logLines().end(), lost), 1);
    EXPECT_EQ(logLines().back(), "Reconnected to masterserver");
}

// The fourth silent tick gives the link up; while it is down the ticks send
// nothing (the keeper tries again after its back-off).
TEST_F(MasterClientTest, KeepaliveGivesTheLinkUpOnTheFourthSilentTick) {
    receive(reply());
    sent.clear();
    std::vector<int> lostAfterTick;
    for (int tick = 1; tick <= 8; ++tick) {
        trace.clear();
        c.keepAliveTick();
        if (std::count(trace.begin(), trace.end(), "linkLost")) lostAfterTick.push_back(tick);
    }
    EXPECT_EQ(lostAfterTick, (std::vector<int>{4}));
    EXPECT_EQ(sentTypes(), std::vector<int>(4, TKeepAliveToServer::type));
}

TEST_F(MasterClientTest, AnsweredKeepalivesNeverReconnect) {
    receive(reply());
    trace.clear();
    for (int tick = 0; tick < 10; ++tick) {
        c.keepAliveTick();
        TUsersOnlineToClient u;
        u.usersOnline = tick;
        receive(u);
    }
    EXPECT_EQ(c.missedPings(), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "linkLost"), 0);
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

// Pressed while the link is down: the request waits for the greeting (a
// waiting link is tried at once) and goes out then, once.
TEST_F(MasterClientTest, RequestWhileTheLinkIsDownWaitsForTheGreeting) {
    for (bool registering : {false, true}) {
        trace.clear();
        sent.clear();
        session.link = {TLinkPhase::waiting};
        if (registering) c.submitRegistration("Striker", "secret", "striker@example.com", false);
        else c.submitLogin("Striker", "secret", false);
        EXPECT_EQ(trace, (Trace{"save /", "held", "openLink"})) << registering;
        EXPECT_TRUE(sent.empty());
        receive(hello("0092"));
        EXPECT_EQ(sentTypes(), std::vector<int>{registering ? TRegisterToServer::type : TLoginToServer::type});
        EXPECT_EQ(trace.back(), "unheld");
        receive(hello("0092"));
        EXPECT_EQ(sent.size(), 1u) << "sent twice";
    }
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

    // A saved login follows the new name.
    trace.clear();
    saved = {"Renamed", "pw"};
    n.username = "Again";
    receive(n);
    EXPECT_EQ(trace.front(), "save Again/pw");

    session.link.phase = TLinkPhase::loggedIn;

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

// While the link is down an action is not sent and says so; nothing changes
// as if it had been.
TEST_F(MasterClientTest, AccountActionsWhileTheLinkIsDownAreNotSent) {
    receive(reply());
    loseLink();
    trace.clear();
    sent.clear();
    EXPECT_FALSE(c.changeUsername("Good"));
    EXPECT_FALSE(c.saveAppearance(0, 2, 4, 99, TRGB{10, 20, 30}));
    EXPECT_FALSE(c.setLookingForTeam(true));
    EXPECT_FALSE(c.lookingForTeam());
    EXPECT_FALSE(c.deleteCareer(555));
    EXPECT_FALSE(c.requestAppearance());
    EXPECT_FALSE(c.chat.sendChat("bob", "hi", 1));
    EXPECT_FALSE(c.chat.sendPublicChat("hi"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(trace, Trace(7, "info " + std::string(kNotSentLine)));
}

// A dialog's answer given while the link is down goes out after the silent login.
TEST_F(MasterClientTest, DialogAnswerWhileTheLinkIsDownIsSentAfterTheSilentLogin) {
    TLoginReplyToClient r = reply();
    r.askHomeNation = true;
    nationChoice = 2;
    regionChoice = 0;
    session.onAsk = [this] { loseLink(); };
    receive(r);
    session.onAsk = nullptr;
    EXPECT_TRUE(sent.empty());
    receive(hello("0092"));
    sent.clear();
    receive(reply());
    EXPECT_EQ(sentTypes(), (std::vector<int>{TSetNationalityToServer::type, TJoinRegionTeamToServer::type}));
}

// A refused silent login ends the session: no more keepalives or retries,
// and the next answer is a first login again.
TEST_F(MasterClientTest, RefusedSilentLoginEndsTheSession) {
    receive(reply());
    loseLink();
    receive(hello("0092"));
    trace.clear();
    TResultToClient refused;
    refused.code = 2;
    receive(refused);
    const std::string closed = "closeLink " + std::to_string(int(TLinkPhase::refused));
    EXPECT_EQ(trace, (Trace{closed, "box Invalid username or password"}));
    // A refusal on the login page is only the message.
    session.link.phase = TLinkPhase::greeted;
    trace.clear();
    receive(refused);
    EXPECT_EQ(trace, (Trace{"box Invalid username or password"}));
    receive(reply());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "lobby"), trace.end());
}

TEST_F(MasterClientTest, ServiceNotices) {
    receive(reply());
    trace.clear();
    // Another client took the account: told once, closed until the player logs in.
    receive(makeServiceNotice(TServiceNotice::displaced));
    const std::string closed = "closeLink " + std::to_string(int(TLinkPhase::displaced));
    EXPECT_EQ(trace, (Trace{closed, "box " + std::string(kDisplacedMessage)}));
    trace.clear();
    c.keepAliveTick();
    EXPECT_TRUE(trace.empty());
    // Logging in again opens the link, and its answer is a first login again.
    c.submitLogin("Striker", "secret", false);
    EXPECT_EQ(trace, (Trace{"save /", "held", "openLink"}));
    receive(hello("0092"));
    trace.clear();
    receive(reply());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "lobby"), trace.end());

    trace.clear();
    receive(makeServiceNotice(TServiceNotice::tooManyRegistrations, 9));
    receive(makeServiceNotice(TServiceNotice::stopping));
    EXPECT_EQ(trace, (Trace{"box Too many new accounts from this address. Try again in 9 minutes."}));
    // A reserved record without the mark is still dropped silently.
    TReservedToClient other;
    other.reserved = {'K', 'F', 'N', '2', 1, 0};
    receive(other);
    other.reserved = {'K', 'F', 'N', '1', 9, 0};
    receive(other);
    EXPECT_EQ(trace.size(), 1u);
}

}  // namespace
