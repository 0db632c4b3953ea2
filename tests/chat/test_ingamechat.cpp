/*
 * Tests the in-match chat line against a fixture that stands in for the master link, the game
 * link, the lobby chat box and the match window, recording every call in plain vectors. Each test
 * drives the global ingameChat state through ingameChatKey and ingameChatChar, as the keyboard
 * does, then checks the history, the recorded outgoing lines, the questions and the shared
 * chatCooldown. SetUp resets every global the chat reads and points chatPlaces at the fixture, so
 * no test depends on another having run first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ingamechat.h"
#include "config/camerapresets.h"
#include "config/settings.h"
#include "core/ingamedata.h"
#include "core/log.h"
#include "core/owndata.h"
#include "core/vkeys.h"
#include "view/viewswitches.h"

using namespace kf;

namespace {

// One outgoing line as a link received it; public lines record the target "public" and game lines
// an empty target, so tests can tell the three links apart.
struct Sent {
    std::string target, text;
    int kind;
};

}  // namespace

// The match window, the lobby box and both links, recorded.
class IngameChat : public ::testing::Test,
                   public TChatLink,
                   public TGameChatLink,
                   public TLobbyChatBox,
                   public TMatchChatView {
protected:
    // Lines in call order from sendChat, sendPublicChat and sendGameChat.
    std::vector<Sent> sent;
    // What the lobby box received, as "sender: text"; the team argument is dropped.
    std::vector<std::string> lobby;
    // Name and question number from sendInfo; in these tests /info gives 1 and /team gives 2.
    std::vector<std::pair<std::string, int>> questions;
    // Answer to matchWindowVisible; false makes showChatLine hand lines to the lobby box instead
    // of the history.
    bool visible = true;

    // ingameChat, chatCooldown, ownData and ingamedata are globals, so each is reset here or a
    // cooldown or team from an earlier test would change the outcome.
    void SetUp() override {
        ingameChat = TIngameChat{};
        chatCooldown = 0;
        ownData = TOwnData{};
        ownData.username = "me";
        resetIngamedata();
        chatPlaces = {this, this, this, this};
    }
    // Clears the pointers to this fixture so nothing reaches it after the test object is
    // destroyed.
    void TearDown() override { chatPlaces = {}; }

    bool sendChat(const std::string& t, const std::string& x, int k) override {
        sent.push_back({t, x, k});
        return true;
    }
    void sendInfo(const std::string& n, int w) override { questions.emplace_back(n, w); }
    bool sendPublicChat(const std::string& x) override {
        sent.push_back({"public", x, 0});
        return true;
    }
    void sendGameChat(const std::string& x, int k) override { sent.push_back({"", x, k}); }
    void lobbyLine(const std::string& s, const std::string&, const std::string& x, int) override {
        lobby.push_back(s + ": " + x);
    }
    bool matchWindowVisible() override { return visible; }

    // Feeds one character at a time, so '\b' and '\r' reach ingameChatChar as keys of their own.
    static void type(const std::string& s) {
        for (char c : s) ingameChatChar(c);
    }
    // Opens the line with key, types text and presses Enter, the whole path one chat line takes.
    void say(int key, const std::string& text) {
        ingameChatKey(key);
        type(text);
        ingameChatKey(vkReturn);
    }
};

TEST_F(IngameChat, HistoryKeepsTheTenNewestAndLobbyGetsLinesWhenHidden) {
    for (int i = 1; i <= 11; ++i) showChatLine("a", "", "line " + std::to_string(i), chatInfo);
    EXPECT_EQ(ingameChat.history[0].text.view(), "line 11");
    EXPECT_EQ(ingameChat.history[9].text.view(), "line 2");  // the first is gone
    showChatLine("a", "", "", chatInfo);
    EXPECT_EQ(ingameChat.history[0].text.view(), "line 11") << "empty lines are ignored";
    visible = false;
    showChatLine("b", "", "hello", chatUser);
    EXPECT_EQ(lobby, (std::vector<std::string>{"b: hello"}));
    EXPECT_EQ(ingameChat.history[0].text.view(), "line 11");
}

// Only chatUser lines show the team in parentheses after the sender; every other kind shows just
// "sender -- text".
TEST_F(IngameChat, HistoryLineTextByKind) {
    struct Row { int kind; const char* team; const char* want; } rows[] = {
        {chatUser, "Reds", "bob (Reds) -- hi"},
        {chatTeam, "", "bob -- hi"},
        {chatOwnTeam, "Reds", "bob -- hi"},
        {chatGameAll, "Reds", "bob -- hi"},
    };
    for (const Row& r : rows) {
        TChatEntry e{"bob", TStr<20>(r.team), TStr<120>("hi"), static_cast<std::uint8_t>(r.kind)};
        EXPECT_EQ(historyLineText(e), r.want) << r.kind;
    }
}

TEST_F(IngameChat, OpeningKeys) {
    struct Row { int key; bool opens; int kind; bool targetBox; const char* target; } rows[] = {
        {vkF2, false, 0, false, ""},  // nobody to reply to yet
        {vkF3, false, 0, false, ""},  // in practice
        {vkF5, true, chatUser, true, ""},
        {vkF6, true, chatTeam, true, ""},
        {vkF7, false, 0, false, ""},  // no own team
    };
    // Practice mode with no reply target and no own team is the case in which F2, F3 and F7 refuse
    // to open the input.
    ingamedata.practice = true;
    for (const Row& r : rows) {
        ingameChat = TIngameChat{};
        ingameChatKey(r.key);
        EXPECT_EQ(ingameChat.inputOpen, r.opens) << r.key;
        if (!r.opens) continue;
        EXPECT_EQ(ingameChat.kind, r.kind);
        EXPECT_EQ(ingameChat.targetVisible, r.targetBox);
        EXPECT_EQ(ingameChat.inputMode, 2);
    }
    // From here the state is not reset between keys, so each later key re-targets the line that is
    // already open.
    ingameChat = TIngameChat{};
    ingameChat.replyTo = "bob";
    ingameChatKey(vkF2);
    EXPECT_EQ(ingameChat.target, "bob");
    EXPECT_TRUE(ingameChat.targetVisible);
    ownData.teamName = "Reds";
    ingameChatKey(vkF7);
    EXPECT_EQ(ingameChat.target, "Reds");
    EXPECT_EQ(ingameChat.kind, chatOwnTeam);
    EXPECT_FALSE(ingameChat.targetVisible);
    ingamedata.practice = false;
    // In the training-server view F4 opens a game-team line.
    ingamedata.viewMode = kTrainingServer;
    ingameChatKey(vkF4);
    EXPECT_EQ(ingameChat.kind, chatGameTeam);
    ingamedata.viewMode = kSpectator;
    ingameChat = TIngameChat{};
    ingameChatKey(vkF3);
    EXPECT_FALSE(ingameChat.inputOpen) << "spectators cannot talk to the players";
}

TEST_F(IngameChat, TypingBackspaceAndBoxes) {
    // "hellp\bo" shows that '\b' removes the last character: hellp, hell, hello.
    ingameChatKey(vkF5);
    type("hellp\bo");
    EXPECT_EQ(ingameChat.text, "hello");
    ingameChatClickTarget();
    // The '\r' typed into the target box sends nothing, which is why exactly one line is recorded
    // after the real Enter below.
    type("bob\r");
    EXPECT_EQ(ingameChat.target, "bob");
    ingameChatClickText();
    type("!");
    EXPECT_EQ(ingameChat.text, "hello!");
    // The text is capped at 120 characters: "hello!" plus 200 x's stops at 120.
    type(std::string(200, 'x'));
    EXPECT_EQ(ingameChat.text.size(), 120u);
    ingameChatKey(vkReturn);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "bob");
    EXPECT_EQ(sent[0].kind, chatUser);
    // A private line is echoed as "me (to bob)".
    EXPECT_EQ(ingameChat.history[0].sender, "me (to bob)");
    EXPECT_FALSE(ingameChat.inputOpen);
    type("zzz");
    EXPECT_TRUE(ingameChat.text.empty()) << "nothing is typed while the line is closed";
}

TEST_F(IngameChat, FloodLimitHoldsTheSecondLine) {
    say(vkF6, "first");
    ASSERT_EQ(sent.size(), 1u);
    // A sent line starts a cooldown of 3, counted down by chatCooldownTick.
    EXPECT_EQ(chatCooldown, 3);
    ingameChatKey(vkF6);
    type("second");
    ingameChatKey(vkReturn);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(ingameChat.inputOpen) << "Enter during the cooldown leaves the input open";
    // Three ticks bring the cooldown from 3 to 0; the held text is still in the open input, so
    // Enter alone sends it.
    for (int i = 0; i < 3; ++i) chatCooldownTick();
    ingameChatKey(vkReturn);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].text, "second");
}

TEST_F(IngameChat, LocalCommands) {
    say(vkF5, "/camera on");
    EXPECT_TRUE(cameraEditor);
    say(vkF5, "/camera off");
    EXPECT_FALSE(cameraEditor);
    // Only preset 2 is selected, so /camera reset must restore it and reversedAngle while leaving
    // the eye edit on preset 1.
    cameraPresets = TCameraPresets{};
    cameraPresets.selectedCamera = 2;
    cameraPresets.reversedAngle = true;
    cameraPresets.fov[2] += 0.3;
    cameraPresets.eye[1].y += 1;  // another preset keeps its edits
    say(vkF5, "/camera reset");
    EXPECT_FALSE(cameraPresets.reversedAngle);
    EXPECT_FLOAT_EQ(cameraPresets.fov[2], TCameraPresets{}.fov[2]);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].y, TCameraPresets{}.eye[1].y + 1);
    say(vkF5, "/fps on");
    EXPECT_TRUE(settings.showFps);
    say(vkF5, "/fps off");
    EXPECT_FALSE(settings.showFps);
    // After /help the newest entry is the /camera on line and the third is /camera reset, shown as
    // info lines.
    say(vkF5, "/help");
    EXPECT_EQ(ingameChat.history[0].text.view(), "/camera on");
    EXPECT_EQ(ingameChat.history[2].text.view(), "/camera reset");
    EXPECT_EQ(ingameChat.history[0].kind, chatInfo);
    say(vkF5, "/clear");
    for (const auto& e : ingameChat.history) EXPECT_TRUE(e.text.empty());
    EXPECT_TRUE(sent.empty());
    // None of the commands above went out or started the cooldown.
    EXPECT_EQ(chatCooldown, 0) << "commands are not lines";
    // The mixed-case command misses every command and is sent as an ordinary line.
    say(vkF5, "/Camera on");
    EXPECT_EQ(sent.size(), 1u) << "commands are case-sensitive";
}

TEST_F(IngameChat, QuestionCommands) {
    say(vkF5, "/info bob");
    // Without a team /team is sent as text and starts the cooldown, hence the reset below;
    // otherwise the next line would be held.
    say(vkF5, "/team");  // no own team: ordinary text
    ownData.teamName = "Reds";
    chatCooldown = 0;
    say(vkF5, "/team");
    // A blank after /info with no name is not a question, so the line is sent as written.
    say(vkF5, "/info ");  // nothing after the blank: ordinary text
    EXPECT_EQ(questions, (std::vector<std::pair<std::string, int>>{{"bob", 1}, {"Reds", 2}}));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].text, "/team");
    EXPECT_EQ(sent[1].text, "/info ");
}

// In a challenge match F3 sends through sendGameChat, recorded with an empty target, and the echo
// sender has no "(to ...)" part.
TEST_F(IngameChat, GameKindsTravelOnTheGameLink) {
    ingamedata.viewMode = kChallengeMatch;
    say(vkF3, "go");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, chatGameAll);
    EXPECT_EQ(ingameChat.history[0].sender, "me");
}

// A program without a link or a window: a master line or question is not
// sent and says so (no echo, no cooldown); a game line without a game-server
// link stays a local echo, as in offline practice; with neither window a line
// reaches the log.
TEST_F(IngameChat, MissingPartsHaveTheirOutcome) {
    // With no master link the line and the question each leave a notice in the history; the notice
    // from "hi" has moved to index 1.
    chatPlaces.masterLink = nullptr;
    chatPlaces.gameLink = nullptr;
    say(vkF5, "hi");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ingameChat.history[0].text.view(), kNoMasterLinkText);
    EXPECT_EQ(chatCooldown, 0);
    say(vkF5, "/info bob");
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(ingameChat.history[1].text.view(), kNoMasterLinkText);

    // The game line has no link either, yet it is still echoed as "go".
    ingamedata.viewMode = kChallengeMatch;
    say(vkF3, "go");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ingameChat.history[0].text.view(), "go");

    // With neither window set the line is written to the log as "Chat: sender -- text".
    chatPlaces.matchWindow = nullptr;
    chatPlaces.lobbyBox = nullptr;
    clearLog();
    showChatLine("ann", "", "anyone?", chatUser);
    ASSERT_FALSE(logLines().empty());
    EXPECT_EQ(logLines().back(), "Chat: ann -- anyone?");
}
