#include "service/master/regionteams.h"

#include "core/reftables.h"
#include "service/store/store.h"

namespace kf {

namespace {

// Far more than a local service will see; only bounds the search.
constexpr int kMaxRegionTeams = 999;

TRegionJoin refused(TStoreStatus status) { return {status, {}}; }

bool isRegionTeam(const TTeam& team, int region) { return team.founderId == 0 && team.settings.region == region; }

// The regional team of that name, created when there is none; nullopt when
// the name belongs to a team of the players (or the store failed: status says).
std::optional<TTeam> regionTeam(TStore& store, const QString& name, int region, TStoreStatus* status) {
    std::optional<TTeam> team = store.findTeam(name);
    if (!team) {
        const TStoreResult<std::int32_t> created = store.createTeam(name, true);
        if (created.status == TStoreStatus::NameTaken) return std::nullopt;  // made meanwhile; try the next number
        if (!created.ok()) {
            *status = created.status;
            return std::nullopt;
        }
        team = store.team(created.value);
        if (!team) return std::nullopt;
        TTeamSettings settings = team->settings;
        settings.region = region;
        *status = store.updateTeamSettings(team->id, settings);
        if (*status != TStoreStatus::Ok) return std::nullopt;
        team->settings = settings;
    }
    if (!isRegionTeam(*team, region)) return std::nullopt;
    return team;
}

}  // namespace

QString regionTeamName(int region, int number) {
    const std::string base = regionName(region);
    if (base.empty()) return {};
    const QString name = QString::fromLatin1(base);
    return number <= 1 ? name : QStringLiteral("%1 %2").arg(name).arg(number);
}

TRegionJoin joinRegionTeam(TStore& store, std::int32_t playerId, int region) {
    if (regionName(region).empty()) return refused(TStoreStatus::InvalidValue);
    if (store.membership(playerId)) return refused(TStoreStatus::AlreadyInTeam);
    for (int number = 1; number <= kMaxRegionTeams; ++number) {
        TStoreStatus status = TStoreStatus::Ok;
        const std::optional<TTeam> team = regionTeam(store, regionTeamName(region, number), region, &status);
        if (status != TStoreStatus::Ok) return refused(status);
        if (!team) continue;
        status = store.addMember(team->id, playerId, TTeamRole::Player);
        if (status == TStoreStatus::TeamFull) continue;
        if (status != TStoreStatus::Ok) return refused(status);
        return {TStoreStatus::Ok, TMembership{team->id, team->name, TTeamRole::Player}};
    }
    return refused(TStoreStatus::TeamFull);
}

}  // namespace kf
