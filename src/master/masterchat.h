#pragma once
// The chat over the master link: the handlers of the records that bring
// lines (chat, publicChat), answers to the "/info" and "/team" questions
// (info, teamInfo) and announcements (userConnected, challengeStarted), and
// the senders of chat, info and publicChat, which the master link makes the
// chat's link (TChatLink). Lines go out through the session's TMasterIo; the
// lobby implements TMasterChatUi.
// Strings are bytes of the game's code page, as on the wire.

#include <string>
#include <vector>

#include "chat/ingamechat.h"
#include "proto/master.h"

namespace kf {

class TMasterClient;
class TMasterIo;

// The lobby's side of the chat.
class TMasterChatUi {
public:
    virtual void replyAvailable() = 0;  // enables "Reply"
    virtual void publicLine(const std::string& sender, const std::string& text) = 0;

protected:
    ~TMasterChatUi() = default;
};

// The info lines that answer "/info": name (team) code, where, position and
// experience, career, practice.
std::vector<std::string> playerInfoLines(const TInfoToClient& m);
// The info lines that answer "/team": the count, then the names online.
std::vector<std::string> teamInfoLines(const TTeamInfoToClient& m);

class TMasterChat final : public TChatLink {
public:
    // Sets the handlers of its records in the client's dispatch table.
    TMasterChat(TMasterClient& client, TMasterIo& io, TMasterChatUi& ui);
    TMasterChat(const TMasterChat&) = delete;
    TMasterChat& operator=(const TMasterChat&) = delete;

    // kind 1-3; target is a user (1) or a team (2, 3). Cut to the fields.
    // While the link is down nothing is sent and an info line says so (false).
    bool sendChat(const std::string& target, const std::string& text, int kind) override;
    // what: TInfoToServer::aboutPlayer ("/info") or aboutTeam ("/team").
    void sendInfo(const std::string& name, int what) override;
    bool sendPublicChat(const std::string& text) override;

private:
    void infoLine(const std::string& text) const;
    void onChat(const TChatToClient& m) const;

    TMasterClient& client_;
    TMasterIo& io_;
    TMasterChatUi& ui_;
};

}  // namespace kf
