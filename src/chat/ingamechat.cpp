/*
 * Routes every chat line through showChatLine, which picks the match window's history, the lobby
 * box or the log from whatever chatPlaces holds at that moment. The input line lives in
 * ingameChat: a function key opens it, typed characters fill the target or the text according to
 * inputMode, and Return closes it and hands the line to processLine. processLine tries master
 * questions first, then local commands, then sendChatLine. A sent line is echoed and sets
 * chatCooldown, which chatCooldownTick lowers on each call.
 */
#include "chat/ingamechat.h"

#include "view/camera.h"
#include "view/viewswitches.h"

#include "config/settings.h"
#include "core/ingamedata.h"
#include "core/log.h"
#include "core/owndata.h"
#include "core/vkeys.h"

namespace kf {

TIngameChat ingameChat;
std::int32_t chatCooldown = 0;
TChatPlaces chatPlaces;

namespace {

void infoLine(std::string_view text) { showChatLine(kInfoSender, "", text, chatInfo); }

bool matchWindowVisible() { return chatPlaces.matchWindow && chatPlaces.matchWindow->matchWindowVisible(); }

// A master-link line or question with no master link in this program.
void noMasterLink() {
    logLine("Chat: not sent, no master link");
    infoLine(kNoMasterLinkText);
}

// Starts a fresh line in text mode with both fields emptied, so callers that prefill the target
// must assign it after this call.
void openInput(int kind, bool targetBox) {
    TIngameChat& c = ingameChat;
    c.inputOpen = true;
    c.inputMode = 2;
    c.targetVisible = targetBox;
    c.kind = static_cast<std::uint8_t>(kind);
    c.text.clear();
    c.target.clear();
}

void closeInput() {
    ingameChat.inputOpen = false;
    ingameChat.targetVisible = false;
    ingameChat.inputMode = 0;
}

// Only exact texts match. A recognised command acts locally, is never sent and starts no cooldown.
bool localCommand(const std::string& text) {
    if (text == "/help") {
        infoLine("/camera reset");
        infoLine("/camera off");
        infoLine("/camera on");
    } else if (text == "/camera on") {
        cameraEditor = true;
    } else if (text == "/camera off") {
        cameraEditor = false;
    } else if (text == "/camera reset") {
        resetCamera();
    } else if (text == "/fps on") {
        settings.showFps = true;
    } else if (text == "/fps off") {
        settings.showFps = false;
    } else if (text == "/clear") {
        clearChatHistory();
    } else {
        return false;
    }
    return true;
}

void processLine() {
    TIngameChat& c = ingameChat;
    // Copies are taken before the fields are cleared, so the input ends up empty whatever the line
    // turns out to be.
    const std::string text = c.text, target = c.target;
    c.text.clear();
    c.target.clear();
    if (chatQuestionCommand(text) || localCommand(text)) return;
    if (text.empty()) return;  // an empty line shows nothing and is not sent
    sendChatLine(target, text, c.kind);
}

}  // namespace

void showChatLine(std::string_view sender, std::string_view team, std::string_view text, int kind) {
    if (text.empty()) return;
    if (matchWindowVisible()) {
        auto& h = ingameChat.history;
        // Shifts every entry one slot older; the entry in the last slot is dropped to make room at
        // index 0.
        for (int i = kChatHistory - 1; i > 0; --i) h[i] = h[i - 1];
        h[0] = TChatEntry{std::string(sender), TStr<20>(team), TStr<120>(text), static_cast<std::uint8_t>(kind)};
        return;
    }
    if (chatPlaces.lobbyBox)
        chatPlaces.lobbyBox->lobbyLine(std::string(sender), std::string(team), std::string(text), kind);
    else
        logLine("Chat: " + std::string(sender) + " -- " + std::string(text));
}

bool sendChatLine(const std::string& target, const std::string& text, int kind) {
    if (masterChatKind(kind)) {
        if (!chatPlaces.masterLink) {
            noMasterLink();
            return false;
        }
        // On failure nothing is echoed and the cooldown does not start.
        if (!chatPlaces.masterLink->sendChat(target, text, kind)) return false;
    } else if (chatPlaces.gameLink) {
        chatPlaces.gameLink->sendGameChat(text, kind);
    }
    const bool addressed = kind == chatUser || kind == chatTeam;
    // An addressed line echoes with its target: username "Ann" writing to "Bob" shows as "Ann (to
    // Bob)".
    const std::string sender = addressed ? ownData.username + " (to " + target + ")" : ownData.username;
    showChatLine(sender, "", text, kind);
    chatCooldown = kChatCooldownSeconds;
    return true;
}

void clearChatHistory() { ingameChat.history.fill(TChatEntry{}); }

std::string historyLineText(const TChatEntry& e) {
    std::string line = e.sender;
    // The team is shown only for user and team lines that carry one: sender "Ann", team "Reds" and
    // text "hi" give "Ann (Reds) -- hi".
    if ((e.kind == chatUser || e.kind == chatTeam) && !e.team.empty()) line += " (" + e.team.str() + ")";
    return line + " -- " + e.text.str();
}

void chatCooldownTick() {
    if (chatCooldown > 0) --chatCooldown;
}

namespace {

void askMaster(const std::string& name, int what) {
    if (chatPlaces.masterLink) chatPlaces.masterLink->sendInfo(name, what);
    else noMasterLink();
}

}  // namespace

bool chatQuestionCommand(const std::string& text) {
    // With no own team name, "/team" is not a question; it falls through to the local commands and
    // then goes out as ordinary text.
    if (text == "/team" && !ownData.teamName.empty()) {
        askMaster(ownData.teamName, 2);
        return true;
    }
    // Needs at least one character after "/info ". The name is up to 20 characters from there, so
    // "/info Bob" asks about "Bob".
    if (text.size() > 6 && text.compare(0, 6, "/info ") == 0) {
        askMaster(text.substr(6, 20), 1);
        return true;
    }
    return false;
}

void ingameChatKey(int vk) {
    TIngameChat& c = ingameChat;
    // Game-server lines (F3, F4) need a real match, neither practice nor spectating.
    const bool teamGame = !ingamedata.practice && ingamedata.viewMode != kSpectator;
    switch (vk) {
    case vkF2:
        if (c.replyTo.empty()) return;
        openInput(chatUser, true);
        c.target = c.replyTo;
        break;
    case vkF3:
        if (teamGame) openInput(chatGameAll, false);
        break;
    case vkF4:
        if (teamGame) openInput(chatGameTeam, false);
        break;
    case vkF5: openInput(chatUser, true); break;
    case vkF6: openInput(chatTeam, true); break;
    case vkF7:
        if (ownData.teamName.empty()) return;
        openInput(chatOwnTeam, false);
        c.target = ownData.teamName;
        break;
    case vkReturn:
        // While the cooldown runs, Return does nothing and the typed line stays open for a later
        // try.
        if (!c.inputOpen || chatCooldown != 0) return;
        closeInput();
        processLine();
        break;
    default:
        break;
    }
}

void ingameChatChar(char c) {
    TIngameChat& chat = ingameChat;
    if (!chat.inputOpen || chat.inputMode == 0) return;
    std::string& field = chat.inputMode == 1 ? chat.target : chat.text;
    if (c == '\b') {
        if (!field.empty()) field.pop_back();
        return;
    }
    // Enter, Esc and other control characters arrive here too; only text is typed.
    if (static_cast<unsigned char>(c) < 32) return;
    // Characters past the limit are dropped silently. Bytes of 128 and above pass the control
    // check and are typed.
    const std::size_t limit = chat.inputMode == 1 ? kChatTargetChars : kChatTextChars;
    if (field.size() < limit) field.push_back(c);
}

void ingameChatClickTarget() {
    if (ingameChat.inputOpen && ingameChat.targetVisible) ingameChat.inputMode = 1;
}

void ingameChatClickText() {
    if (ingameChat.inputOpen) ingameChat.inputMode = 2;
}

bool ingameChatTyping() { return ingameChat.inputOpen; }

}  // namespace kf
