// The chat records as the client takes them (lines, answers, announcements)
// and the records it sends, against a recording lobby and link.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ingamechat.h"
#include "core/countries.h"
#include "master/masterclient.h"
#include "recordingsession.h"

using namespace kf;

namespace {

// The fixture feeds encoded records into handleRecord and decodes what the client sent. The one
// recording session fills all five constructor roles and records the trace.
class MasterChatTest : public ::testing::Test {
protected:
    template <class M>
    void receive(const M& m) {
        // The record goes through encodeRecord first, so every test also exercises the same decode
        // path as real input.
        c.handleRecord(encodeRecord(m));
    }
    template <class M>
    M lastSent() const {
        M m;
        // This fails the test, not just the decode, when nothing has been sent yet.
        EXPECT_TRUE(!sent.empty() && decodeRecord(sent.back(), m));
        return m;
    }

    // The client's constructor takes session, so session must be declared above c, because members
    // initialize in declaration order.
    test::TRecordingSession session = loggedIn();
    TMasterClient c{session, session, session, session, session};
    // The link starts logged in so that the send methods below are not refused as if the link were
    // down.
    static test::TRecordingSession loggedIn() {
        test::TRecordingSession s;
        s.link.phase = TLinkPhase::loggedIn;
        return s;
    }
    // These are references into session, letting the tests read and clear its records and trace
    // directly.
    std::vector<std::vector<std::uint8_t>>& sent = session.sent;
    std::vector<std::string>& trace = session.trace;
};

// The kind is taken as an int so that values no kind uses, such as 200, can be built; it is then
// narrowed to a byte.
TChatToClient chatLine(const char* sender, const char* team, const char* text, int kind) {
    TChatToClient m;
    m.sender = sender;
    m.team = team;
    m.text = text;
    m.kind = static_cast<std::uint8_t>(kind);
    return m;
}

// Kept lines trace as kind, sender, [team] and text. A user line first sets the reply target and
// turns replying on.
TEST_F(MasterChatTest, ChatLinesByKind) {
    const struct {
        TChatToClient m;
        std::vector<std::string> want;
    } rows[] = {
        {chatLine("bob", "Blues", "hi", chatUser), {"replyTo bob", "reply on", "1 bob [Blues] hi"}},
        {chatLine("bob", "Reds", "team", chatTeam), {"2 bob [Reds] team"}},
        {chatLine("ann", "Reds", "own", chatOwnTeam), {"3 ann [Reds] own"}},
        // Kinds the master link never carries would pose as game or info lines.
        {chatLine("eve", "", "fake", chatInfo), {}},
        {chatLine("eve", "", "fake", chatGameAll), {}},
        {chatLine("eve", "", "fake", 0), {}},
        {chatLine("eve", "", "fake", 200), {}},
    };
    // The trace is cleared before each row so that every row is judged on its own output.
    for (const auto& r : rows) {
        trace.clear();
        receive(r.m);
        EXPECT_EQ(trace, r.want) << r.m.text.str() << " " << int(r.m.kind);
    }
}

// Connection and challenge announcements become kind 6 Info lines with an empty team. Public lines
// use their own form, sender and colon, with the text passed on unchanged.
TEST_F(MasterChatTest, AnnouncementsAndPublicLines) {
    TUserConnectedToClient u;
    u.username = "carl";
    receive(u);
    TChallengeStartedToClient s;
    s.teamA = "Reds";
    s.teamB = "Blues";
    receive(s);
    TPublicChatToClient p;
    p.sender = "dora";
    p.text = "see www.example.com";
    receive(p);
    EXPECT_EQ(trace, (std::vector<std::string>{"6 Info [] carl connected", "6 Info [] Challenge Reds-Blues started",
                                               "public dora: see www.example.com"}));
}

// Every field except name, team and nation is fixed here, so the five lines are predictable.
TInfoToClient info(const char* name, const char* team, int nation) {
    TInfoToClient m;
    m.username = name;
    m.teamName = team;
    m.nation = nation;
    m.location = "Lobby";
    m.posUp = 3;
    m.posDown = 1;
    m.posLeft = 1;
    m.posRight = 1;
    m.experience = 49 * 4;  // level 2
    m.teamGoals = 5;
    m.appearances = 12;
    m.goals = 4;
    m.assists = 2;
    m.practiceGoals = 30;
    m.practiceAssists = 1;
    return m;
}

// The team appears in parentheses only when it is non-empty. The country code appears only for a
// known nation, so -1 and 9999 both leave it out.
TEST_F(MasterChatTest, InfoAnswerFirstLine) {
    const struct {
        TInfoToClient m;
        std::string want;
    } rows[] = {
        {info("bob", "Blues", 3), "bob (Blues) " + countryCode(3)},
        {info("bob", "", 3), "bob " + countryCode(3)},
        {info("bob", "Blues", -1), "bob (Blues)"},
        {info("bob", "", -1), "bob"},
        {info("bob", "", 9999), "bob"},  // no such country: no code
    };
    for (const auto& r : rows) EXPECT_EQ(playerInfoLines(r.m).front(), r.want) << r.want;
}

// Received through the client, the answer becomes five Info lines, and the first one is the line
// checked above.
TEST_F(MasterChatTest, InfoAnswerIsFiveInfoLines) {
    TInfoToClient m = info("bob", "Blues", 3);
    receive(m);
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[1], "6 Info [] Where: Lobby");
    EXPECT_EQ(trace[2], "6 Info [] Position: F C, Experience: 2, Team goals: 5");
    EXPECT_EQ(trace[3], "6 Info [] Career: Apps: 12, Goals: 4, Assists: 2");
    EXPECT_EQ(trace[4], "6 Info [] Practise: Goals: 30, Assists: 1");
}

// The count line copies playersOnline as given, not the number of names.
TEST_F(MasterChatTest, TeamInfoAnswer) {
    const struct {
        int online;
        std::vector<const char*> names;  // the eight slots, from the first
        std::vector<std::string> want;
    } rows[] = {
        {3, {"ann", "bob", "carl"}, {"Players online: 3", "ann,bob,carl"}},
        {1, {"ann"}, {"Players online: 1", "ann"}},
        {2, {"", "bob", "", "dora"}, {"Players online: 2", "bob,dora"}},  // empty slots are skipped
        {0, {}, {"Players online: 0", ""}},  // the empty second line shows nothing
    };
    // Each row starts from a fresh record, so slots past the listed names keep their defaults.
    for (const auto& r : rows) {
        TTeamInfoToClient m;
        m.playersOnline = r.online;
        for (std::size_t i = 0; i < r.names.size(); ++i) m.usernames[i] = r.names[i];
        EXPECT_EQ(teamInfoLines(m), r.want) << r.online;
    }
}

TEST_F(MasterChatTest, SendersCutToTheFields) {
    // The addressee is 25 characters and the text 130, to show the cuts to 20 and 120 below.
    c.chat.sendChat(std::string(25, 't'), std::string(130, 'x'), chatTeam);
    const auto chat = lastSent<TChatToServer>();
    EXPECT_EQ(chat.addressee, std::string(20, 't'));
    EXPECT_EQ(chat.text, std::string(120, 'x'));
    EXPECT_EQ(chat.kind, chatTeam);

    c.chat.sendInfo("Reds", TInfoToServer::aboutTeam);
    const auto question = lastSent<TInfoToServer>();
    EXPECT_EQ(question.subject, "Reds");
    // The aboutTeam question goes out with the value 2 in its what field.
    EXPECT_EQ(question.what, 2);

    // A non-ASCII byte in a public line is passed through as is.
    c.chat.sendPublicChat("hello \x80");
    EXPECT_EQ(lastSent<TPublicChatToServer>().text, "hello \x80");
    // Three sends give exactly three records, so none of them went out twice.
    EXPECT_EQ(sent.size(), 3u);
}

}  // namespace
