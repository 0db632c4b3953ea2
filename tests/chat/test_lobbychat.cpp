// The lobby's sending rules: which lines go out, which are questions, which
// are held back by the cooldown, and what the local echo says.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat/ingamechat.h"
#include "chat/lobbychat.h"
#include "core/owndata.h"

using namespace kf;

namespace {

struct Trace {
    std::vector<std::string> wire;  // "chat KIND TARGET|TEXT", "info WHAT NAME", "public TEXT"
    std::vector<std::string> shown;  // "SENDER -- TEXT" as the lobby box gets it
};

// The master link and the lobby box, recorded; the match window is hidden
// unless a test says otherwise.
class LobbyChat : public ::testing::Test, public TChatLink, public TLobbyChatBox, public TMatchChatView {
protected:
    Trace t;
    bool matchVisible = false;
    bool linkDown = false;  // the link refuses every line, as the master link does while down

    void SetUp() override {
        ingameChat = TIngameChat{};
        chatCooldown = 0;
        ownData = TOwnData{};
        ownData.username = "me";
        chatPlaces = {};
        chatPlaces.masterLink = this;
        chatPlaces.lobbyBox = this;
        chatPlaces.matchWindow = this;
    }
    void TearDown() override {
        chatPlaces = {};
        ownData = TOwnData{};
    }
    bool sendChat(const std::string& target, const std::string& text, int kind) override {
        if (linkDown) return false;
        t.wire.push_back("chat " + std::to_string(kind) + " " + target + "|" + text);
        return true;
    }
    void sendInfo(const std::string& name, int what) override {
        t.wire.push_back("info " + std::to_string(what) + " " + name);
    }
    bool sendPublicChat(const std::string& text) override {
        if (linkDown) return false;
        t.wire.push_back("public " + text);
        return true;
    }
    void lobbyLine(const std::string& s, const std::string&, const std::string& x, int kind) override {
        t.shown.push_back(std::to_string(kind) + " " + s + " -- " + x);
    }
    bool matchWindowVisible() override { return matchVisible; }

    void ownTeam() {
        ownData.teamName = "Reds";
        ownData.teamId = 7;
    }
};

struct SendRow {
    const char* name;
    bool inTeam;
    int kind;
    std::string target, text;
    TSendOutcome outcome;
    std::vector<std::string> wire;
    std::vector<std::string> shown;
};

TEST_F(LobbyChat, WhatEnterDoes) {
    const std::string long130(130, 'x'), long25(25, 't');
    const SendRow rows[] = {
        {"private line", false, chatUser, "bob", "hi", TSendOutcome::sent, {"chat 1 bob|hi"}, {"1 me (to bob) -- hi"}},
        {"team line", false, chatTeam, "Blues", "hi", TSendOutcome::sent, {"chat 2 Blues|hi"},
         {"2 me (to Blues) -- hi"}},
        {"own team goes to the own team", true, chatOwnTeam, "ignored", "hi", TSendOutcome::sent, {"chat 3 Reds|hi"},
         {"3 me -- hi"}},
        {"own team without a team", false, chatOwnTeam, "", "hi", TSendOutcome::ignored, {}, {}},
        {"no kind chosen", false, 0, "bob", "hi", TSendOutcome::ignored, {}, {}},
        {"empty target", false, chatUser, "", "hi", TSendOutcome::ignored, {}, {}},
        {"empty text", false, chatTeam, "Blues", "", TSendOutcome::ignored, {}, {}},
        {"/info asks about a user", false, chatUser, "bob", "/info carl", TSendOutcome::question, {"info 1 carl"}, {}},
        {"/info name cut to 20", false, chatUser, "bob", "/info " + long25, TSendOutcome::question,
         {"info 1 " + std::string(20, 't')}, {}},
        {"\"/info \" alone is text", false, chatUser, "bob", "/info ", TSendOutcome::sent, {"chat 1 bob|/info "},
         {"1 me (to bob) -- /info "}},
        {"\"/info\" without blank is text", false, chatUser, "bob", "/infobob", TSendOutcome::sent,
         {"chat 1 bob|/infobob"}, {"1 me (to bob) -- /infobob"}},
        {"/team asks about the own team", true, chatTeam, "Blues", "/team", TSendOutcome::question, {"info 2 Reds"},
         {}},
        {"/team without a team is text", false, chatTeam, "Blues", "/team", TSendOutcome::sent, {"chat 2 Blues|/team"},
         {"2 me (to Blues) -- /team"}},
        {"/Team is text", true, chatTeam, "Blues", "/Team", TSendOutcome::sent, {"chat 2 Blues|/Team"},
         {"2 me (to Blues) -- /Team"}},
        {"commands need the line's own rules first", true, chatUser, "", "/team", TSendOutcome::ignored, {}, {}},
        {"text and target cut to the fields", false, chatUser, long25, long130, TSendOutcome::sent,
         {"chat 1 " + std::string(20, 't') + "|" + std::string(120, 'x')},
         {"1 me (to " + std::string(20, 't') + ") -- " + std::string(120, 'x')}},
    };
    for (const SendRow& r : rows) {
        SetUp();
        if (r.inTeam) ownTeam();
        EXPECT_EQ(sendLobbyLine(r.kind, r.target, r.text), r.outcome) << r.name;
        EXPECT_EQ(t.wire, r.wire) << r.name;
        EXPECT_EQ(t.shown, r.shown) << r.name;
        EXPECT_EQ(chatCooldown, r.outcome == TSendOutcome::sent ? kChatCooldownSeconds : 0) << r.name;
        t = Trace{};
    }
}

// Timer2 counts the cooldown down once a second: a line within three ticks
// of the last one is held (the text stays for the user); questions never are.
TEST_F(LobbyChat, CooldownHoldsLinesButNotQuestions) {
    ownTeam();
    const struct {
        int ticks;  // Timer2 ticks since the last line was sent
        TSendOutcome outcome;
    } rows[] = {
        {0, TSendOutcome::held},
        {1, TSendOutcome::held},
        {2, TSendOutcome::held},
        {3, TSendOutcome::sent},
        {9, TSendOutcome::sent},
    };
    for (const auto& r : rows) {
        for (bool publicPage : {false, true}) {
            ASSERT_EQ(sendLobbyLine(chatUser, "bob", "first"), TSendOutcome::sent) << "sent at the start of each row";
            for (int i = 0; i < r.ticks; ++i) chatCooldownTick();
            EXPECT_EQ(chatCooldown, std::max(0, kChatCooldownSeconds - r.ticks)) << r.ticks;
            EXPECT_EQ(sendLobbyLine(chatUser, "bob", "/info bob"), TSendOutcome::question) << r.ticks;
            EXPECT_EQ(sendLobbyLine(chatOwnTeam, "", "/team"), TSendOutcome::question) << r.ticks;
            const TSendOutcome got =
                publicPage ? sendPublicLine("second") : sendLobbyLine(chatUser, "bob", "second");
            EXPECT_EQ(got, r.outcome) << r.ticks << (publicPage ? " public" : " lobby");
            chatCooldown = 0;
        }
    }
    const std::size_t sentLines = std::count_if(t.wire.begin(), t.wire.end(), [](const std::string& w) {
        return w.find("second") != std::string::npos;
    });
    EXPECT_EQ(sentLines, 4u);
}

TEST_F(LobbyChat, PublicLinesHaveNoEchoAndShareTheCooldown) {
    EXPECT_EQ(sendPublicLine(""), TSendOutcome::ignored);
    EXPECT_EQ(sendPublicLine("/info bob"), TSendOutcome::sent) << "no commands on the public page";
    EXPECT_EQ(chatCooldown, kChatCooldownSeconds);
    EXPECT_EQ(sendLobbyLine(chatUser, "bob", "hi"), TSendOutcome::held) << "one cooldown for every line";
    chatCooldown = 0;
    EXPECT_EQ(sendPublicLine(std::string(130, 'p')), TSendOutcome::sent);
    EXPECT_EQ(t.wire, (std::vector<std::string>{"public /info bob", "public " + std::string(120, 'p')}));
    EXPECT_TRUE(t.shown.empty());
}

// While the match window is up the echo goes to its history instead.
TEST_F(LobbyChat, EchoFollowsTheVisibleWindow) {
    matchVisible = true;
    ASSERT_EQ(sendLobbyLine(chatTeam, "Blues", "hi"), TSendOutcome::sent);
    EXPECT_TRUE(t.shown.empty());
    EXPECT_EQ(ingameChat.history[0].sender, "me (to Blues)");
    EXPECT_EQ(ingameChat.history[0].kind, chatTeam);
}

// A line the link could not send is neither echoed nor counted: the text
// stays in its box and the next try is not held back.
TEST_F(LobbyChat, LineTheLinkRefusesIsNotReportedAsSent) {
    ownTeam();
    linkDown = true;
    EXPECT_EQ(sendLobbyLine(chatUser, "bob", "hi"), TSendOutcome::notSent);
    EXPECT_EQ(sendLobbyLine(chatOwnTeam, "", "hi"), TSendOutcome::notSent);
    EXPECT_EQ(sendPublicLine("hi all"), TSendOutcome::notSent);
    EXPECT_TRUE(t.shown.empty());
    EXPECT_EQ(chatCooldown, 0);
    linkDown = false;
    EXPECT_EQ(sendLobbyLine(chatUser, "bob", "hi"), TSendOutcome::sent);
    EXPECT_EQ(t.wire, std::vector<std::string>{"chat 1 bob|hi"});
}

}  // namespace
