// Teams, their members with roles, and invitations.

#include "service/store/store.h"

#include "service/store/storeimpl.h"


namespace kf {

namespace {

// Eight colours of three bytes (r, g, b) each.
constexpr int kKitColourBytes = 24;

// Writes the colours in TKits order, r then g then b, giving a blob of kKitColourBytes for
// teams.kit_colours.
QByteArray packKitColours(const TKits& kits) {
    QByteArray bytes;
    for (const TRGB& c : kits.colours) bytes.append(char(c.r)).append(char(c.g)).append(char(c.b));
    return bytes;
}

void unpackKitColours(const QByteArray& bytes, TKits* kits) {
    // A blob of any other length, an empty one included, leaves the colours kits already has.
    if (bytes.size() != kKitColourBytes) return;
    for (int i = 0; i < 8; ++i)
        kits->colours[i] = {std::uint8_t(bytes[3 * i]), std::uint8_t(bytes[3 * i + 1]), std::uint8_t(bytes[3 * i + 2])};
}

// A new team's short name: its first three characters in capitals, without
// a blank at the end.
QString defaultShortName(const QString& name) {
    return name.left(int(kShortNameChars)).toUpper().trimmed();
}

// where is pasted into the SQL text and key is bound as its only value; only the first row is
// read. nullopt covers both no such team and a failed query, whose error run has recorded in d.
std::optional<TTeam> selectTeam(TStore::TImpl& d, const QString& where, const QVariant& key) {
    TQuery q(d);
    if (!runQuery(d, q,
                  QStringLiteral("SELECT t.id, t.name, t.short_name, t.region, t.allow_joining, t.home_pattern,"
                                 " t.away_pattern, t.kit_colours, COALESCE(t.founder_id, 0), t.created,"
                                 " (SELECT COUNT(*) FROM team_members m WHERE m.team_id = t.id)"
                                 " FROM teams t WHERE %1")
                      .arg(where),
                  {key}) ||
        !q.next())
        return std::nullopt;
    // Column indices follow the SELECT list; COALESCE turns a NULL founder into 0 and the subquery
    // gives memberCount.
    TTeam t;
    t.id = q.value(0).toInt();
    t.name = q.value(1).toString();
    t.settings.shortName = q.value(2).toString();
    t.settings.region = q.value(3).toInt();
    t.settings.allowJoining = q.value(4).toBool();
    t.settings.kits.homePattern = q.value(5).toInt();
    t.settings.kits.awayPattern = q.value(6).toInt();
    unpackKitColours(q.value(7).toByteArray(), &t.settings.kits);
    t.founderId = q.value(8).toInt();
    t.created = q.value(9).toLongLong();
    t.memberCount = q.value(10).toInt();
    return t;
}

// A single-value question; nullopt on a database error.
std::optional<QVariant> scalar(TStore::TImpl& d, const QString& sql, std::initializer_list<QVariant> values) {
    TQuery q(d);
    if (!runQuery(d, q, sql, values)) return std::nullopt;
    // No row gives an invalid QVariant, which tells "nothing found" apart from nullopt, the
    // database error.
    return q.next() ? q.value(0) : QVariant();
}

// True when the query returned a row, false when it returned none, nullopt when it failed.
std::optional<bool> exists(TStore::TImpl& d, const QString& sql, std::initializer_list<QVariant> values) {
    const std::optional<QVariant> v = scalar(d, sql, values);
    if (!v) return std::nullopt;
    return v->isValid();
}

// The checks and writes of a player joining a team, inside the caller's
// write transaction.
TStoreStatus join(TStore::TImpl& d, std::int32_t teamId, std::int32_t playerId, TTeamRole role,
                  std::int64_t now) {
    // All three questions run before any check, so a failure in any of them gives DatabaseError
    // before a refusal is chosen. The membership question covers every team, so a player can
    // belong to one team only.
    const auto player = exists(d, QStringLiteral("SELECT 1 FROM accounts WHERE id = ?"), {playerId});
    const auto member = exists(d, QStringLiteral("SELECT 1 FROM team_members WHERE player_id = ?"), {playerId});
    const auto count = scalar(d, QStringLiteral("SELECT COUNT(*) FROM team_members WHERE team_id = ?"), {teamId});
    if (!player || !member || !count) return TStoreStatus::DatabaseError;
    if (!*player) return TStoreStatus::NotFound;
    if (*member) return TStoreStatus::AlreadyInTeam;
    // Example: a team with 50 members refuses the 51st with TeamFull.
    if (count->toInt() >= kMaxTeamMembers) return TStoreStatus::TeamFull;
    TQuery add(d), career(d), invitation(d);
    // The && chain stops at the first failing statement. ON CONFLICT DO NOTHING keeps one career
    // row per player and team, so a player who rejoins goes on with the earlier career. An
    // invitation from this team is used up by joining.
    const bool ok =
        runQuery(d, add, QStringLiteral("INSERT INTO team_members (player_id, team_id, role, joined) VALUES (?, ?, ?, ?)"),
                 {playerId, teamId, int(role), qint64(now)}) &&
        runQuery(d, career,
                 QStringLiteral("INSERT INTO careers (player_id, team_id, started) VALUES (?, ?, ?)"
                                " ON CONFLICT (player_id, team_id) DO NOTHING"),
                 {playerId, teamId, qint64(now)}) &&
        runQuery(d, invitation, QStringLiteral("DELETE FROM invitations WHERE team_id = ? AND player_id = ?"),
                 {teamId, playerId});
    return ok ? TStoreStatus::Ok : TStoreStatus::DatabaseError;
}

// The enum's underlying type is unsigned, so only the upper bound needs checking; a cast value of
// 3 fails.
bool validRole(TTeamRole role) { return int(role) <= int(TTeamRole::Master); }

// Commits only on Ok; any other status is returned as it is and the transaction's destructor rolls
// back.
TStoreStatus finish(TWriteTransaction& transaction, TStoreStatus status) {
    if (status != TStoreStatus::Ok) return status;
    return transaction.commit() ? TStoreStatus::Ok : TStoreStatus::DatabaseError;
}

}  // namespace

TStoreResult<std::int32_t> TStore::createTeam(const QString& name, bool allowJoining, std::int32_t founderId,
                                              std::int64_t now) {
    // Checked before any transaction, so a bad name never takes the write lock.
    if (!validName(name, int(kTeamNameChars))) return {TStoreStatus::InvalidName};
    TWriteTransaction transaction(*d_);
    // An empty brace result keeps TStoreResult's default status, DatabaseError.
    if (!transaction.begun()) return {};
    const auto taken = exists(*d_, QStringLiteral("SELECT 1 FROM teams WHERE name = ?"), {name});
    if (!taken) return {};
    if (*taken) return {TStoreStatus::NameTaken};
    // A founderId of 0 or less means no founder: the team is stored with a NULL founder_id and no
    // members.
    if (founderId > 0) {
        const auto founder = exists(*d_, QStringLiteral("SELECT 1 FROM accounts WHERE id = ?"), {founderId});
        if (!founder) return {};
        if (!*founder) return {TStoreStatus::NotFound};
    }
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("INSERT INTO teams (name, short_name, allow_joining, kit_colours, founder_id, created)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"),
                  {name, defaultShortName(name), int(allowJoining), packKitColours(TKits{}),
                   founderId > 0 ? QVariant(founderId) : QVariant(), qint64(now)}))
        return {};
    // Read from the same query that inserted, so it is the new team's id.
    const std::int32_t teamId = q.lastInsertId().toInt();
    if (founderId > 0) {
        // The founder joins as Master. A refusal such as AlreadyInTeam returns before commit, so
        // the rollback also undoes the team's insert.
        const TStoreStatus joined = join(*d_, teamId, founderId, TTeamRole::Master, now);
        if (joined != TStoreStatus::Ok) return {joined};
    }
    if (!transaction.commit()) return {};
    return {TStoreStatus::Ok, teamId};
}

std::optional<TTeam> TStore::findTeam(const QString& name) {
    // Matches the name exactly as the teams.name column compares it.
    return selectTeam(*d_, QStringLiteral("t.name = ?"), name);
}

std::optional<TTeam> TStore::team(std::int32_t id) {
    return selectTeam(*d_, QStringLiteral("t.id = ?"), id);
}

TStoreStatus TStore::updateTeamSettings(std::int32_t teamId, const TTeamSettings& s) {
    // Shirt patterns go from 0 to kMaxShirtPattern inclusive.
    auto pattern = [](int p) { return p >= 0 && p <= kMaxShirtPattern; };
    if (!validName(s.shortName, int(kShortNameChars))) return TStoreStatus::InvalidName;
    // Only the European and South American regions are accepted.
    if ((s.region != kRegionEurope && s.region != kRegionSouthAmerica) || !pattern(s.kits.homePattern) ||
        !pattern(s.kits.awayPattern))
        return TStoreStatus::InvalidValue;
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("UPDATE teams SET short_name = ?, region = ?, allow_joining = ?, home_pattern = ?,"
                                 " away_pattern = ?, kit_colours = ? WHERE id = ?"),
                  {s.shortName, s.region, int(s.allowJoining), s.kits.homePattern, s.kits.awayPattern,
                   packKitColours(s.kits), teamId}))
        return TStoreStatus::DatabaseError;
    // SQLite counts a matched row even when its values stay the same, so zero rows means no team
    // with that id.
    return finish(transaction, q.numRowsAffected() == 0 ? TStoreStatus::NotFound : TStoreStatus::Ok);
}

TStoreStatus TStore::addMember(std::int32_t teamId, std::int32_t playerId, TTeamRole role, std::int64_t now) {
    if (!validRole(role)) return TStoreStatus::InvalidValue;
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    // Checked here because join looks at the player and the team's size but not at the team
    // itself.
    const auto teamExists = exists(*d_, QStringLiteral("SELECT 1 FROM teams WHERE id = ?"), {teamId});
    if (!teamExists) return TStoreStatus::DatabaseError;
    if (!*teamExists) return TStoreStatus::NotFound;
    return finish(transaction, join(*d_, teamId, playerId, role, now));
}

TStoreStatus TStore::removeMember(std::int32_t teamId, std::int32_t playerId) {
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    TQuery q(*d_);
    // Only the membership row goes; the player's career row for this team stays.
    if (!runQuery(*d_, q, QStringLiteral("DELETE FROM team_members WHERE team_id = ? AND player_id = ?"),
                  {teamId, playerId}))
        return TStoreStatus::DatabaseError;
    return finish(transaction, q.numRowsAffected() == 0 ? TStoreStatus::NotInTeam : TStoreStatus::Ok);
}

TStoreStatus TStore::setRole(std::int32_t teamId, std::int32_t playerId, TTeamRole role) {
    if (!validRole(role)) return TStoreStatus::InvalidValue;
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    TQuery q(*d_);
    if (!runQuery(*d_, q, QStringLiteral("UPDATE team_members SET role = ? WHERE team_id = ? AND player_id = ?"),
                  {int(role), teamId, playerId}))
        return TStoreStatus::DatabaseError;
    // Zero rows covers both a player outside the team and a team that does not exist.
    return finish(transaction, q.numRowsAffected() == 0 ? TStoreStatus::NotInTeam : TStoreStatus::Ok);
}

// Empty both on a database error and for a team without members.
std::vector<TTeamMember> TStore::members(std::int32_t teamId) {
    std::vector<TTeamMember> list;
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT m.player_id, a.name, m.role, m.joined FROM team_members m"
                                 " JOIN accounts a ON a.id = m.player_id WHERE m.team_id = ?"
                                 " ORDER BY m.role DESC, a.name, m.player_id"),
                  {teamId}))
        return list;
    while (q.next())
        list.push_back({q.value(0).toInt(), q.value(1).toString(), TTeamRole(q.value(2).toInt()),
                        q.value(3).toLongLong()});
    return list;
}

// join allows one membership per player, so at most one row matches; nullopt also stands for a
// failed query.
std::optional<TMembership> TStore::membership(std::int32_t playerId) {
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT m.team_id, t.name, m.role FROM team_members m"
                                 " JOIN teams t ON t.id = m.team_id WHERE m.player_id = ?"),
                  {playerId}) ||
        !q.next())
        return std::nullopt;
    return TMembership{q.value(0).toInt(), q.value(1).toString(), TTeamRole(q.value(2).toInt())};
}

TStoreStatus TStore::invite(std::int32_t teamId, std::int32_t playerId, std::int64_t now) {
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    const auto teamExists = exists(*d_, QStringLiteral("SELECT 1 FROM teams WHERE id = ?"), {teamId});
    const auto player = exists(*d_, QStringLiteral("SELECT 1 FROM accounts WHERE id = ?"), {playerId});
    // This membership question covers this team only, so a player in another team can still be
    // invited; join refuses later with AlreadyInTeam.
    const auto member = exists(*d_, QStringLiteral("SELECT 1 FROM team_members WHERE team_id = ? AND player_id = ?"),
                               {teamId, playerId});
    const auto invited = exists(*d_, QStringLiteral("SELECT 1 FROM invitations WHERE team_id = ? AND player_id = ?"),
                                {teamId, playerId});
    const auto count = scalar(*d_, QStringLiteral("SELECT COUNT(*) FROM team_members WHERE team_id = ?"), {teamId});
    // Every question runs before the refusals, which are then chosen in this order: NotFound,
    // AlreadyInTeam, AlreadyInvited, TeamFull.
    if (!teamExists || !player || !member || !invited || !count) return TStoreStatus::DatabaseError;
    if (!*teamExists || !*player) return TStoreStatus::NotFound;
    if (*member) return TStoreStatus::AlreadyInTeam;
    if (*invited) return TStoreStatus::AlreadyInvited;
    if (count->toInt() >= kMaxTeamMembers) return TStoreStatus::TeamFull;
    TQuery q(*d_);
    if (!runQuery(*d_, q, QStringLiteral("INSERT INTO invitations (team_id, player_id, created) VALUES (?, ?, ?)"),
                  {teamId, playerId, qint64(now)}))
        return TStoreStatus::DatabaseError;
    return finish(transaction, TStoreStatus::Ok);
}

TStoreStatus TStore::cancelInvitation(std::int32_t teamId, std::int32_t playerId) {
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    TQuery q(*d_);
    if (!runQuery(*d_, q, QStringLiteral("DELETE FROM invitations WHERE team_id = ? AND player_id = ?"),
                  {teamId, playerId}))
        return TStoreStatus::DatabaseError;
    // Zero deleted rows means there was no invitation from that team to that player.
    return finish(transaction, q.numRowsAffected() == 0 ? TStoreStatus::NotInvited : TStoreStatus::Ok);
}

// Oldest invitation first; rowid orders invitations made in the same second.
std::vector<QString> TStore::invitingTeams(std::int32_t playerId) {
    std::vector<QString> names;
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT t.name FROM invitations i JOIN teams t ON t.id = i.team_id"
                                 " WHERE i.player_id = ? ORDER BY i.created, i.rowid"),
                  {playerId}))
        return names;
    while (q.next()) names.push_back(q.value(0).toString());
    return names;
}

// Same order as invitingTeams, oldest first, with rowid deciding within a second.
std::vector<QString> TStore::invitedPlayers(std::int32_t teamId) {
    std::vector<QString> names;
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT a.name FROM invitations i JOIN accounts a ON a.id = i.player_id"
                                 " WHERE i.team_id = ? ORDER BY i.created, i.rowid"),
                  {teamId}))
        return names;
    while (q.next()) names.push_back(q.value(0).toString());
    return names;
}

}  // namespace kf
