#pragma once
// The logged-in sessions of the master server: by player id, and by team
// for what only team mates are told.

#include <QtGlobal>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kf {

class TMasterSession;

class TOnlineIndex {
public:
    // Returns the session that had the same player online before, which the
    // caller closes; nullptr when there was none.
    TMasterSession* add(TMasterSession* session);
    void remove(TMasterSession* session);
    // The session's team id has changed from oldTeam to its current one.
    void moveTeam(TMasterSession* session, std::int32_t oldTeam);

    TMasterSession* find(std::int32_t playerId) const;
    int count() const { return static_cast<int>(byPlayer_.size()); }
    // A copy, so that sending to them may close some on the way.
    std::vector<TMasterSession*> all() const;
    std::vector<TMasterSession*> team(std::int32_t teamId) const;

private:
    std::unordered_map<std::int32_t, TMasterSession*> byPlayer_;
    std::unordered_map<std::int32_t, std::unordered_set<TMasterSession*>> byTeam_;
};

}  // namespace kf
