// Chat through the master server over real sockets: who receives private,
// team, own-team and public lines, the result codes of lines nobody can
// receive, the flood limit, the text checks, banned senders, and the
// answers to "/info" and "/team".

#include "masterfixture.h"

#include "proto/resultcodes.h"
#include "service/store/admin.h"

#include <algorithm>
#include <map>

using namespace kf;
using namespace kf::test;

namespace {

TChatToServer chatLine(std::uint8_t kind, std::string_view addressee, std::string_view text) {
    TChatToServer m;
    m.kind = kind;
    m.addressee = addressee;
    m.text = text;
    return m;
}

TPublicChatToServer publicLine(std::string_view text) {
    TPublicChatToServer m;
    m.text = text;
    return m;
}

TInfoToServer infoQuestion(std::uint8_t what, std::string_view subject) {
    TInfoToServer m;
    m.what = what;
    m.subject = subject;
    return m;
}

// Everything the service sent this client before the answer to its
// appearance question has arrived once that answer is here. The question
// is answered through the store's thread, after every line that was still
// waiting there for a name or team the service had to look up.
void barrier(TRawClient& c) {
    c.send(TAppearanceToServer{});
    ASSERT_TRUE(c.next<TAppearanceToClient>().has_value()) << "appearance not answered";
}

// Longer than the service takes to notice a change another connection (the
// administration command) made to the store: the fixture's watch interval
// and the reading of the facts again.
constexpr int kNoticed = 300;

// Alice and Bob play for Reds, Carol for Blues, Dave for nobody; Erin plays
// for Reds too but is offline. Whites have no players. Every line is from
// one of the four online.
class ChatTest : public MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        startWith(generousLimits());
    }

    // The routing tests send more lines than a person could; the flood
    // test sets the real limit.
    static TMasterSettings generousLimits() {
        TMasterSettings s = testSettings();
        s.chatLineBurst = 1000;
        s.infoRequestBurst = 1000;
        s.maxConnectionsPerAddress = 50;
        s.registrationsPerWindow = 100;
        return s;
    }

    void startWith(const TMasterSettings& s) {
        start(s);
        if (!store.findAccount("Alice")) makeWorld();
        for (const char* name : {"Alice", "Bob", "Carol", "Dave"}) players[name] = loginNew(name).first;
        for (auto& [name, c] : players) barrier(*c);
        for (auto& [name, c] : players) c->inbox.clear();
    }

    void makeWorld() {
        const QByteArray hash = hashPassword("secret", TPasswordCost::cheapest());
        auto account = [&](const char* name) {
            const std::int32_t id = store.createAccount(name, QString(name) + "@example.com", hash).value;
            EXPECT_GT(id, 0) << name;
            return id;
        };
        const std::int32_t reds = store.createTeam("Reds", true).value;
        const std::int32_t blues = store.createTeam("Blues", true).value;
        ASSERT_EQ(store.addMember(reds, account("Alice"), TTeamRole::Master), TStoreStatus::Ok);
        ASSERT_EQ(store.addMember(reds, account("Bob"), TTeamRole::Player), TStoreStatus::Ok);
        ASSERT_EQ(store.addMember(blues, account("Carol"), TTeamRole::Master), TStoreStatus::Ok);
        account("Dave");
        ASSERT_EQ(store.addMember(reds, account("Erin"), TTeamRole::Admin), TStoreStatus::Ok);
        ASSERT_TRUE(store.createTeam("Whites", true).ok());
    }

    TRawClient& operator[](const char* name) { return *players.at(name); }

    // Waits until every online player's earlier records are in.
    void settleAll() {
        for (auto& [name, c] : players) barrier(*c);
    }

    // The chat lines each online player received, by name.
    std::map<std::string, std::vector<TChatToClient>> chatLines() {
        settleAll();
        std::map<std::string, std::vector<TChatToClient>> lines;
        for (auto& [name, c] : players) {
            while (std::optional<TChatToClient> m = c->inbox.take<TChatToClient>()) lines[name].push_back(*m);
        }
        return lines;
    }

    std::map<std::string, TRawClient*> players;
};

std::string describe(const TChatToClient& m) {
    return m.sender.str() + "|" + m.team.str() + "|" + m.text.str() + "|" + std::to_string(m.kind);
}

std::map<std::string, std::vector<std::string>> described(
    const std::map<std::string, std::vector<TChatToClient>>& lines) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& [name, list] : lines)
        for (const TChatToClient& m : list) out[name].push_back(describe(m));
    return out;
}

}  // namespace

TEST_F(ChatTest, EachKindReachesItsReceiversOnlyWithTheSendersTeam) {
    using Expected = std::map<std::string, std::vector<std::string>>;
    const struct {
        const char* what;
        const char* from;
        TChatToServer line;
        Expected received;
    } cases[] = {
        {"private line, name in other letter case", "Alice", chatLine(1, "cAROL", "hi Carol"),
         {{"Carol", {"Alice|Reds|hi Carol|1"}}}},
        {"private line from a player without team", "Dave", chatLine(1, "Bob", "hi Bob"),
         {{"Bob", {"Dave||hi Bob|1"}}}},
        {"team line to another team", "Carol", chatLine(2, "reds", "challenge?"),
         {{"Alice", {"Carol|Blues|challenge?|2"}}, {"Bob", {"Carol|Blues|challenge?|2"}}}},
        {"team line to the own team", "Bob", chatLine(2, "Reds", "we"), {{"Alice", {"Bob|Reds|we|2"}}}},
        {"own-team line, whatever the addressee", "Alice", chatLine(3, "Blues", "mates"),
         {{"Bob", {"Alice|Reds|mates|3"}}}},
        {"private line to oneself", "Dave", chatLine(1, "Dave", "note"), {}},
    };
    for (const auto& c : cases) {
        (*this)[c.from].send(c.line);
        EXPECT_EQ(described(chatLines()), c.received) << c.what;
        for (auto& [name, client] : players) EXPECT_EQ(client->inbox.count<TResultToClient>(), 0) << c.what << " " << name;
    }
}

TEST_F(ChatTest, LinesNobodyCanReceiveAreAnsweredWithTheirResult) {
    const struct {
        const char* what;
        const char* from;
        TChatToServer line;
        std::uint8_t result;
    } cases[] = {
        {"unknown user", "Alice", chatLine(1, "Nobody", "x"), kResultNoSuchUser},
        {"not a user name", "Alice", chatLine(1, "far too long a name", "x"), kResultNoSuchUser},
        {"offline user", "Alice", chatLine(1, "Erin", "x"), kResultUserOffline},
        {"unknown team", "Alice", chatLine(2, "Greens", "x"), kResultNoSuchTeam},
        {"team without players", "Dave", chatLine(2, "Whites", "x"), kResultAllOffline},
        {"team whose only player online is the sender", "Carol", chatLine(2, "Blues", "x"), kResultAllOffline},
        {"own team with nobody else online", "Carol", chatLine(3, "Blues", "x"), kResultAllOffline},
    };
    for (const auto& c : cases) {
        TRawClient& sender = (*this)[c.from];
        sender.send(c.line);
        const std::optional<TResultToClient> result = sender.next<TResultToClient>();
        ASSERT_TRUE(result.has_value()) << c.what;
        EXPECT_EQ(result->code, c.result) << c.what;
        EXPECT_TRUE(chatLines().empty()) << c.what;
    }
}

TEST_F(ChatTest, TeamLinesFollowTheStoreWhilePlayersAreOnline) {
    // The administration command puts Dave into Blues while he is online;
    // the service notices the change of another connection within its
    // watch interval.
    ASSERT_TRUE(runAdminCommand(store, {"add-to-team", "Dave", "Blues"}).ok);
    settle(kNoticed);
    (*this)["Carol"].send(chatLine(3, "Blues", "welcome"));
    EXPECT_EQ(described(chatLines()), (std::map<std::string, std::vector<std::string>>{
                                          {"Dave", {"Carol|Blues|welcome|3"}}}));
    (*this)["Dave"].send(chatLine(1, "Alice", "hello"));
    const auto lines = chatLines();
    ASSERT_EQ(lines.count("Alice"), 1u);
    EXPECT_EQ(lines.at("Alice").front().team, "Blues");
}

// Private lines find players online by their current name: a new name at
// once, the old one no more.
TEST_F(ChatTest, PrivateLinesFollowARenameWhileOnline) {
    TChangeUsernameToServer rename;
    rename.username = "David";
    (*this)["Dave"].send(rename);
    ASSERT_TRUE((*this)["Dave"].next<TChangeUsernameToClient>().has_value());
    (*this)["Alice"].send(chatLine(1, "david", "hi"));
    EXPECT_EQ(described(chatLines()), (std::map<std::string, std::vector<std::string>>{{"Dave", {"Alice|Reds|hi|1"}}}));
    (*this)["Alice"].send(chatLine(1, "Dave", "hi"));
    const std::optional<TResultToClient> result = (*this)["Alice"].next<TResultToClient>();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->code, kResultNoSuchUser);
    (*this)["Dave"].send(chatLine(1, "Bob", "it is me"));
    EXPECT_EQ(described(chatLines()), (std::map<std::string, std::vector<std::string>>{{"Bob", {"David||it is me|1"}}}));
}

TEST_F(ChatTest, PublicLinesReachEveryoneLoggedInWithTheSender) {
    TRawClient& guest = connect();  // greeted, not logged in
    (*this)["Dave"].send(publicLine("hello all"));
    for (auto& [name, c] : players) {
        const std::optional<TPublicChatToClient> m = c->next<TPublicChatToClient>();
        ASSERT_TRUE(m.has_value()) << name;
        EXPECT_EQ(m->sender, "Dave") << name;
        EXPECT_EQ(m->text, "hello all") << name;
    }
    guest.send(TKeepAliveToServer{});
    ASSERT_TRUE(guest.next<TUsersOnlineToClient>().has_value());
    EXPECT_EQ(guest.inbox.count<TPublicChatToClient>(), 0);
    EXPECT_TRUE(chatLines().empty());
}

TEST_F(ChatTest, PublicLinesOfOneMomentArriveOnceEachInOrder) {
    (*this)["Alice"].send(publicLine("one"));
    (*this)["Bob"].send(publicLine("two"));
    (*this)["Alice"].send(publicLine("three"));
    settleAll();
    for (auto& [name, c] : players) {
        std::vector<std::string> texts;
        ASSERT_TRUE(waitUntil([&] {
            while (auto m = c->inbox.take<TPublicChatToClient>()) texts.push_back(m->text.str());
            return texts.size() >= 3;
        })) << name;
        barrier(*c);
        while (auto m = c->inbox.take<TPublicChatToClient>()) texts.push_back(m->text.str());
        // Alice's two lines in her order; Bob's may come anywhere.
        std::vector<std::string> alices;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(alices), [](const std::string& t) { return t != "two"; });
        EXPECT_EQ(alices, (std::vector<std::string>{"one", "three"})) << name;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "two"), 1) << name;
    }
}

TEST_F(ChatTest, TextsAreCheckedAndKeptAsTheyCame) {
    const std::string longest(120, 'x');
    const struct {
        const char* what;
        std::string text;
        bool delivered;
    } cases[] = {
        {"empty", "", false},
        {"blanks only", "   ", false},
        {"tab", "a\tb", false},
        {"line break", "a\nb", false},
        {"nul", std::string("a\0b", 3), false},
        {"escape", "\x1b[2J", false},
        {"delete", "a\x7f", false},
        {"Windows-1252 letters", "caf\xe9 \x80 \xfc", true},
        {"120 characters", longest, true},
    };
    for (const auto& c : cases) {
        (*this)["Alice"].send(chatLine(1, "Bob", c.text));
        (*this)["Alice"].send(publicLine(c.text));
        const auto lines = chatLines();
        if (!c.delivered) {
            EXPECT_TRUE(lines.empty()) << c.what;
            for (auto& [name, client] : players) {
                EXPECT_EQ(client->inbox.count<TPublicChatToClient>(), 0) << c.what;
                EXPECT_EQ(client->inbox.count<TResultToClient>(), 0) << c.what;
            }
            continue;
        }
        ASSERT_EQ(lines.count("Bob"), 1u) << c.what;
        EXPECT_EQ(lines.at("Bob").front().text.str(), c.text) << c.what;
        const std::optional<TPublicChatToClient> shown = (*this)["Carol"].next<TPublicChatToClient>();
        ASSERT_TRUE(shown.has_value()) << c.what;
        EXPECT_EQ(shown->text.str(), c.text) << c.what;
        for (auto& [name, client] : players) client->inbox.clear();
    }
}

TEST_F(ChatTest, AnOverlongTextIsCutAtTheFieldsCapacity) {
    std::vector<std::uint8_t> bytes = encodeRecord(chatLine(1, "Bob", std::string(120, 'y')));
    bytes[25] = 200;  // the text's length byte claims more than the field holds
    (*this)["Alice"].sendBytes(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    const auto lines = chatLines();
    ASSERT_EQ(lines.count("Bob"), 1u);
    EXPECT_EQ(lines.at("Bob").front().text.str(), std::string(120, 'y'));
}

TEST_F(ChatTest, KindsOutsideTheMasterLinkAndMissingTargetsAreDropped) {
    for (std::uint8_t kind : {0, 4, 5, 6, 255}) (*this)["Alice"].send(chatLine(kind, "Bob", "x"));
    (*this)["Alice"].send(chatLine(1, "", "x"));
    (*this)["Alice"].send(chatLine(2, "", "x"));
    EXPECT_TRUE(chatLines().empty());
    EXPECT_EQ((*this)["Alice"].inbox.count<TResultToClient>(), 0);
    EXPECT_FALSE((*this)["Alice"].isClosed());
}

TEST_F(ChatTest, LinesFromBannedAccountsAreRefused) {
    ASSERT_TRUE(runAdminCommand(store, {"ban", "Carol"}).ok);  // while she is online
    settle(kNoticed);
    (*this)["Carol"].send(chatLine(1, "Alice", "spam"));
    (*this)["Carol"].send(chatLine(2, "Reds", "spam"));
    (*this)["Carol"].send(chatLine(1, "Nobody", "spam"));
    (*this)["Carol"].send(publicLine("spam"));
    EXPECT_TRUE(chatLines().empty());
    for (auto& [name, c] : players) {
        EXPECT_EQ(c->inbox.count<TPublicChatToClient>(), 0) << name;
        EXPECT_EQ(c->inbox.count<TResultToClient>(), 0) << name;
    }
    // Others still reach her, and she may speak again once unbanned.
    (*this)["Alice"].send(chatLine(1, "Carol", "sorry"));
    ASSERT_TRUE(runAdminCommand(store, {"unban", "Carol"}).ok);
    settle(kNoticed);
    (*this)["Carol"].send(chatLine(1, "Alice", "thanks"));
    EXPECT_EQ(described(chatLines()), (std::map<std::string, std::vector<std::string>>{
                                          {"Alice", {"Carol|Blues|thanks|1"}}, {"Carol", {"Alice|Reds|sorry|1"}}}));
}

TEST_F(ChatTest, TheFloodLimitMatchesTheClientsCooldown) {
    startWith(testSettings());  // the real limits
    // Three lines at once: the client sends one every two seconds at most,
    // the limit lets two through (one held up by the network), not three,
    // and private and public lines share it.
    (*this)["Alice"].send(chatLine(1, "Bob", "one"));
    (*this)["Alice"].send(publicLine("two"));
    (*this)["Alice"].send(chatLine(1, "Nobody", "three"));
    (*this)["Bob"].send(chatLine(1, "Carol", "other sender"));
    const auto lines = chatLines();
    EXPECT_EQ(described(lines), (std::map<std::string, std::vector<std::string>>{
                                    {"Bob", {"Alice|Reds|one|1"}}, {"Carol", {"Bob|Reds|other sender|1"}}}));
    EXPECT_EQ((*this)["Carol"].inbox.count<TPublicChatToClient>(), 1);
    EXPECT_EQ((*this)["Alice"].inbox.count<TResultToClient>(), 0) << "the line over the limit is dropped silently";
    EXPECT_FALSE((*this)["Alice"].isClosed());
}

TEST_F(ChatTest, InfoQuestionsBeyondTheirLimitAreDropped) {
    TMasterSettings s = generousLimits();
    s.infoRequestBurst = 3;
    s.infoRequestIntervalMs = 60000;
    startWith(s);
    for (int i = 0; i < 5; ++i) (*this)["Dave"].send(infoQuestion(1, "Alice"));
    barrier((*this)["Dave"]);
    EXPECT_EQ((*this)["Dave"].inbox.count<TInfoToClient>(), 3);
    // Chat lines are counted apart.
    (*this)["Dave"].send(chatLine(1, "Alice", "still here"));
    EXPECT_EQ(chatLines()["Alice"].size(), 1u);
}

TEST_F(ChatTest, InfoAnswersWithThePlayersFactsAndWhereHeIs) {
    ASSERT_EQ(store.setNation(store.findAccount("Alice")->id, 5), TStoreStatus::Ok);
    const struct {
        const char* subject;
        const char* name;
        const char* where;
        const char* team;
        std::int32_t nation;
    } cases[] = {
        {"alice", "Alice", "Lobby", "Reds", 5},
        {"Dave", "Dave", "Lobby", "", kNoNation},
        {"ERIN", "Erin", "Offline", "Reds", kNoNation},
    };
    for (const auto& c : cases) {
        (*this)["Carol"].send(infoQuestion(1, c.subject));
        const std::optional<TInfoToClient> info = (*this)["Carol"].next<TInfoToClient>();
        ASSERT_TRUE(info.has_value()) << c.subject;
        EXPECT_EQ(info->username, c.name);
        EXPECT_EQ(info->location, c.where) << c.subject;
        EXPECT_EQ(info->teamName, c.team) << c.subject;
        EXPECT_EQ(info->nation, c.nation) << c.subject;
        EXPECT_EQ(info->appearances, 0) << c.subject;
    }
    for (const char* subject : {"Nobody", "", "bad#name", "twenty characters xx"}) {
        (*this)["Carol"].send(infoQuestion(1, subject));
        const std::optional<TResultToClient> result = (*this)["Carol"].next<TResultToClient>();
        ASSERT_TRUE(result.has_value()) << subject;
        EXPECT_EQ(result->code, kResultNoSuchUser) << subject;
    }
}

TEST_F(ChatTest, TeamInfoNamesTheOwnTeamsPlayersOnline) {
    // Whatever team the question names, the answer is about the asker's own.
    (*this)["Bob"].send(infoQuestion(2, "Blues"));
    const std::optional<TTeamInfoToClient> answer = (*this)["Bob"].next<TTeamInfoToClient>();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->playersOnline, 2);  // Erin is offline
    EXPECT_EQ(answer->usernames[0], "Alice");
    EXPECT_EQ(answer->usernames[1], "Bob");
    EXPECT_TRUE(answer->usernames[2].empty());

    // Without a team there is nothing to tell; other kinds of question are ignored.
    (*this)["Dave"].send(infoQuestion(2, "Reds"));
    (*this)["Dave"].send(infoQuestion(0, "Alice"));
    (*this)["Dave"].send(infoQuestion(3, "Alice"));
    barrier((*this)["Dave"]);
    EXPECT_EQ((*this)["Dave"].inbox.count<TTeamInfoToClient>(), 0);
    EXPECT_EQ((*this)["Dave"].inbox.count<TInfoToClient>(), 0);
    EXPECT_EQ((*this)["Dave"].inbox.count<TResultToClient>(), 0);
}
