#pragma once
// The answers to the chat's "/info" (`info`: one player's facts) and "/team"
// (`teamInfo`: the own team's players online), put together from the store's
// records.

#include "proto/master_chat.h"
#include "service/store/storetypes.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kf {

struct TPlayerInfoFacts {
    TAccount account;
    TPlayerStats stats;                     // career sums and the account's counters
    std::optional<TMembership> membership;  // none without team
    QString where;                          // where the player is ("Lobby")
};

TInfoToClient makePlayerInfo(const TPlayerInfoFacts& facts);

// Members in the store's order (Master, Admins, Players, by name); the
// answer counts every one online and names the first eight of them.
TTeamInfoToClient makeTeamInfo(const std::vector<TTeamMember>& members,
                               const std::function<bool(std::int32_t playerId)>& isOnline);

}  // namespace kf
