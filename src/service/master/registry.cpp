/*
 * Keeps indexes over sessions: the set of every started session, maps of the logged-in ones by
 * player id, by lowercased name and by team, and a cache of team-name answers. byPlayer_ decides
 * which session counts for a player: remove, moveTeam and rename act only on the session that map
 * holds, so a replaced session cannot disturb the entries of its successor. Callers that change a
 * session's name or team pass the old value, because the indexes are still keyed by it.
 */
#include "service/master/registry.h"

#include "service/master/session.h"

#include <cctype>

namespace kf {

namespace {

void leaveTeam(std::unordered_map<std::int32_t, std::unordered_set<TMasterSession*>>& byTeam, std::int32_t teamId,
               TMasterSession* session) {
    // Team id 0 means no team and is never indexed.
    if (teamId == 0) return;
    auto it = byTeam.find(teamId);
    if (it == byTeam.end()) return;
    it->second.erase(session);
    // Empty sets are erased, so byTeam_ holds only teams with someone online.
    if (it->second.empty()) byTeam.erase(it);
}

}  // namespace

// Names and team names are unique ignoring letter case, and only ASCII.
std::string TRegistry::key(std::string_view name) {
    std::string k(name);
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

void TRegistry::ended(TMasterSession* session) {
    sessions_.erase(session);
    remove(session);
}

TMasterSession* TRegistry::add(TMasterSession* session) {
    TMasterSession* before = find(session->playerId());
    // A second login of the same player first drops the earlier session from every index; for
    // example, if player 7 is online in session A and logs in again in B, add(B) returns A for the
    // caller to close.
    if (before) remove(before);
    byPlayer_[session->playerId()] = session;
    byName_[key(session->userName().toStdString())] = session;
    if (session->teamId() != 0) byTeam_[session->teamId()].insert(session);
    // Adding the same session again returns nullptr, so the caller does not close the session it
    // just added.
    return before == session ? nullptr : before;
}

void TRegistry::remove(TMasterSession* session) {
    auto it = byPlayer_.find(session->playerId());
    // A session that is not the one held for its player, because it was replaced or never added,
    // leaves the indexes untouched.
    if (it == byPlayer_.end() || it->second != session) return;
    byPlayer_.erase(it);
    auto named = byName_.find(key(session->userName().toStdString()));
    if (named != byName_.end() && named->second == session) byName_.erase(named);
    leaveTeam(byTeam_, session->teamId(), session);
}

void TRegistry::moveTeam(TMasterSession* session, std::int32_t oldTeam) {
    if (find(session->playerId()) != session) return;
    leaveTeam(byTeam_, oldTeam, session);
    if (session->teamId() != 0) byTeam_[session->teamId()].insert(session);
}

void TRegistry::rename(TMasterSession* session, const QString& oldName) {
    if (find(session->playerId()) != session) return;
    auto old = byName_.find(key(oldName.toStdString()));
    if (old != byName_.end() && old->second == session) byName_.erase(old);
    byName_[key(session->userName().toStdString())] = session;
}

TMasterSession* TRegistry::find(std::int32_t playerId) const {
    auto it = byPlayer_.find(playerId);
    return it == byPlayer_.end() ? nullptr : it->second;
}

TMasterSession* TRegistry::findByName(std::string_view name) const {
    auto it = byName_.find(key(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<TMasterSession*> TRegistry::all() const {
    std::vector<TMasterSession*> sessions;
    sessions.reserve(byPlayer_.size());
    for (const auto& [id, session] : byPlayer_) sessions.push_back(session);
    return sessions;
}

std::vector<TMasterSession*> TRegistry::team(std::int32_t teamId) const {
    auto it = byTeam_.find(teamId);
    if (it == byTeam_.end()) return {};
    return {it->second.begin(), it->second.end()};
}

std::vector<std::int32_t> TRegistry::playerIds() const {
    std::vector<std::int32_t> ids;
    ids.reserve(byPlayer_.size());
    for (const auto& [id, session] : byPlayer_) ids.push_back(id);
    return ids;
}

std::optional<std::int32_t> TRegistry::teamId(std::string_view name) const {
    auto it = teams_.find(key(name));
    if (it == teams_.end()) return std::nullopt;
    return it->second;
}

void TRegistry::rememberTeam(std::string_view name, std::int32_t teamId) { teams_[key(name)] = teamId; }

}  // namespace kf
