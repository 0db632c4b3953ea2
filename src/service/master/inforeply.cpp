/*
 * Fills the info reply records for clients from stored player facts and team member lists, turning
 * names into Latin-1 byte strings.
 */
#include "service/master/inforeply.h"

namespace kf {

TInfoToClient makePlayerInfo(const TPlayerInfoFacts& facts) {
    TInfoToClient m;
    m.nation = shownNation(facts.account);
    m.appearances = facts.stats.careerAppearances;
    m.goals = facts.stats.careerGoals;
    m.assists = facts.stats.careerAssists;
    const TPlayerCounters& c = facts.stats.counters;
    m.practiceGoals = c.practiceGoals;
    m.practiceAssists = c.practiceAssists;
    m.posUp = c.posUp;
    m.posDown = c.posDown;
    m.posLeft = c.posLeft;
    m.posRight = c.posRight;
    m.experience = c.experience;
    m.teamGoals = c.teamGoals;
    m.username = facts.account.name.toLatin1().toStdString();
    m.location = facts.where.toLatin1().toStdString();
    // A player without a team leaves teamName at its default.
    if (facts.membership) m.teamName = facts.membership->teamName.toLatin1().toStdString();
    return m;
}

TTeamInfoToClient makeTeamInfo(const std::vector<TTeamMember>& members,
                               const std::function<bool(std::int32_t playerId)>& isOnline) {
    TTeamInfoToClient m;
    for (const TTeamMember& member : members) {
        if (!isOnline(member.playerId)) continue;
        // Only online members are counted. Names beyond the size of usernames are dropped but
        // still counted: with 3 slots and 5 members online, the reply holds 3 names and
        // playersOnline 5.
        if (static_cast<std::size_t>(m.playersOnline) < m.usernames.size())
            m.usernames[static_cast<std::size_t>(m.playersOnline)] = member.name.toLatin1().toStdString();
        ++m.playersOnline;
    }
    return m;
}

}  // namespace kf
