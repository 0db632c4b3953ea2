#pragma once
// Regional teams: a player without team who answers the team offer after
// login is placed in the team of the chosen region. The service keeps them
// itself: teams without founder named after the region ("Europe",
// "South America"), numbered from 2 when one is full ("Europe 2").

#include "service/store/storetypes.h"

#include <QString>

#include <cstdint>

namespace kf {

class TStore;

// "Europe", "Europe 2", ...; empty for an unknown region.
QString regionTeamName(int region, int number);

struct TRegionJoin {
    TStoreStatus status = TStoreStatus::DatabaseError;
    TMembership membership;  // when Ok
};

// Joins the first regional team of the region with room as a Player,
// creating it when needed. InvalidValue for an unknown region,
// AlreadyInTeam for a player in a team.
TRegionJoin joinRegionTeam(TStore& store, std::int32_t playerId, int region);

}  // namespace kf
