#include "service/master/online.h"

#include "service/master/session.h"

namespace kf {

namespace {

void leaveTeam(std::unordered_map<std::int32_t, std::unordered_set<TMasterSession*>>& byTeam, std::int32_t teamId,
               TMasterSession* session) {
    if (teamId == 0) return;
    auto it = byTeam.find(teamId);
    if (it == byTeam.end()) return;
    it->second.erase(session);
    if (it->second.empty()) byTeam.erase(it);
}

}  // namespace

TMasterSession* TOnlineIndex::add(TMasterSession* session) {
    TMasterSession* before = nullptr;
    auto it = byPlayer_.find(session->playerId());
    if (it != byPlayer_.end()) {
        before = it->second;
        remove(before);
    }
    byPlayer_[session->playerId()] = session;
    if (session->teamId() != 0) byTeam_[session->teamId()].insert(session);
    return before == session ? nullptr : before;
}

void TOnlineIndex::remove(TMasterSession* session) {
    auto it = byPlayer_.find(session->playerId());
    if (it == byPlayer_.end() || it->second != session) return;
    byPlayer_.erase(it);
    leaveTeam(byTeam_, session->teamId(), session);
}

void TOnlineIndex::moveTeam(TMasterSession* session, std::int32_t oldTeam) {
    if (find(session->playerId()) != session) return;
    leaveTeam(byTeam_, oldTeam, session);
    if (session->teamId() != 0) byTeam_[session->teamId()].insert(session);
}

TMasterSession* TOnlineIndex::find(std::int32_t playerId) const {
    auto it = byPlayer_.find(playerId);
    return it == byPlayer_.end() ? nullptr : it->second;
}

std::vector<TMasterSession*> TOnlineIndex::all() const {
    std::vector<TMasterSession*> sessions;
    sessions.reserve(byPlayer_.size());
    for (const auto& [id, session] : byPlayer_) sessions.push_back(session);
    return sessions;
}

std::vector<TMasterSession*> TOnlineIndex::team(std::int32_t teamId) const {
    auto it = byTeam_.find(teamId);
    if (it == byTeam_.end()) return {};
    return {it->second.begin(), it->second.end()};
}

}  // namespace kf
