/*
 * Copies the login facts into the reply record: the account's id and name, the session key and
 * token, the team fields when there is a membership, the counts of invitations, users online,
 * players and teams, and one row per nation.
 */
#include "service/master/loginreply.h"

#include <algorithm>

namespace kf {

TLoginReplyToClient makeLoginReply(const TLoginFacts& facts) {
    TLoginReplyToClient r;
    r.playerId = facts.account.id;
    r.sessionKey = facts.sessionKey;
    if (facts.membership) {
        r.teamId = facts.membership->teamId;
        r.teamRole = static_cast<std::uint8_t>(facts.membership->role);
        // Without a membership the team fields keep the values of the default-constructed reply.
        r.teamName = facts.membership->teamName.toLatin1().toStdString();
    }
    r.pendingInvitations = facts.pendingInvitations;
    r.usersOnline = facts.usersOnline;
    r.totalPlayers = facts.startCounts.totalPlayers;
    r.totalTeams = facts.startCounts.totalTeams;
    // Nations beyond the reply's arrays are dropped, and rows past the store's list keep their
    // defaults; for example five nations into arrays of four fill rows 0 to 3.
    const std::size_t rows = std::min(facts.startCounts.nations.size(), r.nationPlayers.size());
    for (std::size_t i = 0; i < rows; ++i) {
        r.nationPlayers[i] = facts.startCounts.nations[i].players;
        r.nationIndex[i] = static_cast<std::uint8_t>(facts.startCounts.nations[i].nation);
    }
    r.askHomeNation = needsHomeNation(facts.account);
    r.banMarker = facts.account.banned;
    r.username = facts.account.name.toLatin1().toStdString();
    r.token = facts.token.toStdString();
    return r;
}

}  // namespace kf
