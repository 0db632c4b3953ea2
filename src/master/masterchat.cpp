/*
 * Formats the answers to info questions and moves chat between the master link and the lobby. The
 * constructor writes its lambdas into the client's handler table. Incoming lines go to TMasterIo,
 * or to TMasterChatUi for public lines and the reply button. The send methods build records and
 * hand them to the client's sendOrTell, returning its result where the interface asks for one.
 */
#include "master/masterchat.h"

#include "chat/ingamechat.h"
#include "core/countries.h"
#include "core/reftables.h"
#include "master/masterclient.h"

namespace kf {

namespace {

std::string n(std::int32_t v) { return std::to_string(v); }

}  // namespace

std::vector<std::string> playerInfoLines(const TInfoToClient& m) {
    // The first line is the name, then " (team)" when a team is set, then a space and the country
    // code when there is one.
    std::string who = m.username.str();
    if (!m.teamName.empty()) who += " (" + m.teamName.str() + ")";
    // An index outside the table has no code: nothing is added for it.
    if (const std::string code = m.nation == -1 ? std::string() : countryCode(m.nation); !code.empty())
        who += " " + code;
    return {
        who,
        "Where: " + m.location.str(),
        "Position: " + positionText(m.posUp, m.posDown, m.posLeft, m.posRight) +
            ", Experience: " + experienceLevel(m.experience) + ", Team goals: " + n(m.teamGoals),
        "Career: Apps: " + n(m.appearances) + ", Goals: " + n(m.goals) + ", Assists: " + n(m.assists),
        "Practise: Goals: " + n(m.practiceGoals) + ", Assists: " + n(m.practiceAssists),
    };
}

std::vector<std::string> teamInfoLines(const TTeamInfoToClient& m) {
    std::string names;
    // Empty slots are skipped and names are joined by bare commas, so {"a", "", "b"} gives "a,b".
    for (const auto& name : m.usernames) {
        if (name.empty()) continue;
        if (!names.empty()) names += ",";
        names += name.str();
    }
    return {"Players online: " + n(m.playersOnline), names};
}

TMasterChat::TMasterChat(TMasterClient& client, TMasterIo& io, TMasterChatUi& ui)
    : client_(client), io_(io), ui_(ui) {
    // Each record type holds one function in this table, so a later assignment for the same type
    // replaces the handler set here.
    TMasterHandlers& h = client.handlers;
    h.on<TChatToClient>() = [this](const TChatToClient& m) { onChat(m); };
    h.on<TPublicChatToClient>() = [this](const TPublicChatToClient& m) {
        ui_.publicLine(m.sender.str(), m.text.str());
    };
    h.on<TInfoToClient>() = [this](const TInfoToClient& m) {
        for (const std::string& l : playerInfoLines(m)) infoLine(l);
    };
    h.on<TTeamInfoToClient>() = [this](const TTeamInfoToClient& m) {
        for (const std::string& l : teamInfoLines(m)) infoLine(l);
    };
    h.on<TUserConnectedToClient>() = [this](const TUserConnectedToClient& m) {
        infoLine(m.username.str() + " connected");
    };
    h.on<TChallengeStartedToClient>() = [this](const TChallengeStartedToClient& m) {
        infoLine("Challenge " + m.teamA.str() + "-" + m.teamB.str() + " started");
    };
}

// Info lines carry kInfoSender as the sender, an empty team and kind chatInfo.
void TMasterChat::infoLine(const std::string& text) const { io_.chatLine(std::string(kInfoSender), "", text, chatInfo); }

void TMasterChat::onChat(const TChatToClient& m) const {
    // Only kinds the master link carries; anything else would pose as an
    // information line or a game line.
    if (m.kind < chatUser || m.kind > chatOwnTeam) return;
    // Only chatUser lines make their sender the reply target and enable Reply.
    if (m.kind == chatUser) {
        io_.replyTo(m.sender.str());
        ui_.replyAvailable();
    }
    io_.chatLine(m.sender.str(), m.team.str(), m.text.str(), m.kind);
}

bool TMasterChat::sendChat(const std::string& target, const std::string& text, int kind) {
    TChatToServer m;
    m.addressee = target;
    m.text = text;
    // The kind is cut to one byte; kinds 1 to 3 pass unchanged.
    m.kind = static_cast<std::uint8_t>(kind);
    return client_.sendOrTell(m);
}

void TMasterChat::sendInfo(const std::string& name, int what) {
    TInfoToServer m;
    m.subject = name;
    m.what = static_cast<std::uint8_t>(what);
    // The result of sendOrTell is dropped here, since sendInfo returns nothing.
    client_.sendOrTell(m);
}

bool TMasterChat::sendPublicChat(const std::string& text) {
    TPublicChatToServer m;
    m.text = text;
    return client_.sendOrTell(m);
}

}  // namespace kf
