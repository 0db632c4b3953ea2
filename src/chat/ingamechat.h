#pragma once
// Chat lines: the single entry point that shows a line (the match window's
// ten-line history while it is visible, else the lobby's chat box), and the
// in-match input line with its keys, typing, clicks, local commands and the
// flood limit shared with the lobby.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/kfstring.h"
#include "proto/wirevalues.h"

namespace kf {

// Sender shown with the client's own information lines.
inline constexpr std::string_view kInfoSender = "Info";
// The info line for a line or question typed where no master link exists.
inline constexpr std::string_view kNoMasterLinkText = "Not sent: this game is not connected to the server";

// Seconds after a sent line before the next may go (Timer2 counts them down).
inline constexpr std::int32_t kChatCooldownSeconds = 3;

struct TChatEntry {
    std::string sender;
    TStr<20> team;
    TStr<120> text;
    std::uint8_t kind = 0;
};

constexpr int kChatHistory = 10;

struct TIngameChat {
    std::uint8_t inputMode = 0;  // 0 nothing typed yet, 1 typing the target, 2 typing the text
    bool targetVisible = false;
    bool inputOpen = false;
    std::string target;
    std::string text;
    std::uint8_t kind = 0;
    std::string replyTo;  // sender of the last private line received
    std::array<TChatEntry, kChatHistory> history{};  // newest first
    std::uint8_t blink = 0;  // cursor blink counter of the overlay
};

extern TIngameChat ingameChat;
extern std::int32_t chatCooldown;  // seconds until the next line may be sent

// The master link as the chat sends on it: lines of kinds 1-3, the
// questions "/info" (1) and "/team" (2), and public lines.
class TChatLink {
public:
    // False when the line could not go (the link is down; the link says so).
    virtual bool sendChat(const std::string& target, const std::string& text, int kind) = 0;
    virtual void sendInfo(const std::string& name, int what) = 0;
    virtual bool sendPublicChat(const std::string& text) = 0;

protected:
    ~TChatLink() = default;
};

// The game-server link as the chat sends on it: lines of kinds 4 and 5.
class TGameChatLink {
public:
    virtual void sendGameChat(const std::string& text, int kind) = 0;

protected:
    ~TGameChatLink() = default;
};

// The lobby's chat box: every line while the match window is hidden.
class TLobbyChatBox {
public:
    virtual void lobbyLine(const std::string& sender, const std::string& team, const std::string& text, int kind) = 0;

protected:
    ~TLobbyChatBox() = default;
};

// The match window: while it is visible, lines go to its history.
class TMatchChatView {
public:
    virtual bool matchWindowVisible() = 0;

protected:
    ~TMatchChatView() = default;
};

// What exists of the client right now; each part registers itself while it
// lives. Not every program has every part (free practice has no link, a
// lobby-only run no match window), and each absence has an outcome: a line
// for a missing master link is not sent and an info line says so; a game
// line without a game-server link stays a local echo (offline practice); a
// line with neither window is logged.
struct TChatPlaces {
    TChatLink* masterLink = nullptr;
    TGameChatLink* gameLink = nullptr;
    TLobbyChatBox* lobbyBox = nullptr;
    TMatchChatView* matchWindow = nullptr;
};

extern TChatPlaces chatPlaces;

void showChatLine(std::string_view sender, std::string_view team, std::string_view text, int kind);
void clearChatHistory();
// The line of history entry i (0 = newest) as the overlay prints it.
std::string historyLineText(const TChatEntry& e);

// Timer2 (every second).
void chatCooldownTick();

// In-match keys (Windows virtual-key codes), typed characters and box clicks.
void ingameChatKey(int vk);
void ingameChatChar(char c);
void ingameChatClickTarget();
void ingameChatClickText();
// True while the line takes typed text (the digit keys then do not switch cameras).
bool ingameChatTyping();

// Sends a line of kind 1-5 (1-3 on the master link, 4-5 on the game-server
// link), shows its local echo and starts the cooldown; without a master link,
// or while it is down, a line of kind 1-3 is not sent, an info line says so,
// and the result is false (no echo, no cooldown). The caller has checked the
// cooldown.
bool sendChatLine(const std::string& target, const std::string& text, int kind);

// Lobby and in-match sending share these: "/info " and "/team" go to the master
// server as questions. Returns true when the text was such a command.
bool chatQuestionCommand(const std::string& text);

}  // namespace kf
