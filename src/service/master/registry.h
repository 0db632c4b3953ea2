#pragma once
// Who is connected and who is online: every session, the logged-in ones by
// player id, by name (any letter case) and by team, and the ids of the team
// names chat lines were addressed to. Chat and keepalives read only this, so
// the event loop never waits for the store; the facts of the sessions
// (name, team, ban) are refreshed when the store changes.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kf {

class TMasterSession;

class TRegistry {
public:
    void started(TMasterSession* session) { sessions_.insert(session); }
    // Forgets the session, online or not (idempotent).
    void ended(TMasterSession* session);
    const std::unordered_set<TMasterSession*>& sessions() const { return sessions_; }

    // Returns the session that had the same player online before, which the
    // caller closes; nullptr when there was none.
    TMasterSession* add(TMasterSession* session);
    void remove(TMasterSession* session);
    // The session's team id has changed from oldTeam to its current one.
    void moveTeam(TMasterSession* session, std::int32_t oldTeam);
    // The session's name has changed from oldName to its current one.
    void rename(TMasterSession* session, const QString& oldName);

    TMasterSession* find(std::int32_t playerId) const;
    TMasterSession* findByName(std::string_view name) const;
    int count() const { return static_cast<int>(byPlayer_.size()); }
    // A copy, so that sending to them may close some on the way.
    std::vector<TMasterSession*> all() const;
    std::vector<TMasterSession*> team(std::int32_t teamId) const;
    std::vector<std::int32_t> playerIds() const;

    // Team names as the store answered them: an id, or 0 for "no such
    // team"; nullopt when the name was never asked about.
    std::optional<std::int32_t> teamId(std::string_view name) const;
    void rememberTeam(std::string_view name, std::int32_t teamId);
    // The store changed in a way the service did not see.
    void forgetTeams() { teams_.clear(); }

private:
    static std::string key(std::string_view name);

    std::unordered_set<TMasterSession*> sessions_;
    std::unordered_map<std::int32_t, TMasterSession*> byPlayer_;
    std::unordered_map<std::string, TMasterSession*> byName_;
    std::unordered_map<std::int32_t, std::unordered_set<TMasterSession*>> byTeam_;
    std::unordered_map<std::string, std::int32_t> teams_;
};

}  // namespace kf
