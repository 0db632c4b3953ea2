#pragma once
// The chat over the master link: the handlers of the records that bring
// lines (chat, publicChat), answers to the "/info" and "/team" questions
// (info, teamInfo) and announcements (userConnected, challengeStarted), and
// the senders of chat, info and publicChat. Like the session it reaches the
// rest of the client through hook tables:
//  - io: the chat's single entry point for lines and its reply target (the
//    master link fills them);
//  - ui: the lobby's "Reply" button and public chat page (the lobby fills them).
// Strings are bytes of the game's code page, as on the wire.

#include <functional>
#include <string>
#include <vector>

#include "proto/master.h"

namespace kf {

class TMasterClient;

struct TMasterChatIo {
    // showChatLine: a line of kind 1-6 for the lobby box or the match history.
    std::function<void(const std::string& sender, const std::string& team, const std::string& text, int kind)> line;
    // The sender of a private line (kind 1) becomes the reply target.
    std::function<void(const std::string& sender)> replyTo;
};

struct TMasterChatUi {
    std::function<void()> replyAvailable;  // enables "Reply"
    std::function<void(const std::string& sender, const std::string& text)> publicLine;
};

// The info lines that answer "/info": name (team) code, where, position and
// experience, career, practice.
std::vector<std::string> playerInfoLines(const TInfoToClient& m);
// The info lines that answer "/team": the count, then the names online.
std::vector<std::string> teamInfoLines(const TTeamInfoToClient& m);

class TMasterChat {
public:
    // Sets the handlers of its records in the client's dispatch table.
    explicit TMasterChat(TMasterClient& client);
    TMasterChat(const TMasterChat&) = delete;
    TMasterChat& operator=(const TMasterChat&) = delete;

    // kind 1-3; target is a user (1) or a team (2, 3). Cut to the fields.
    void sendChat(const std::string& target, const std::string& text, int kind);
    // what: TInfoToServer::aboutPlayer ("/info") or aboutTeam ("/team").
    void sendInfo(const std::string& name, int what);
    void sendPublicChat(const std::string& text);

    TMasterChatIo io;
    TMasterChatUi ui;

private:
    void infoLine(const std::string& text) const;
    void onChat(const TChatToClient& m) const;

    TMasterClient& client_;
};

}  // namespace kf
