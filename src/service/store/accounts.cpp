// Accounts, careers and the start screen's counts.

#include "service/store/store.h"

#include "core/countries.h"
#include "service/store/storeimpl.h"


namespace kf {

namespace {

// Kept in step with shownNation().
const QString kShownNationSql = QStringLiteral(
    "CASE WHEN nation = 0 AND home_nation BETWEEN 1 AND 3 THEN %1 + home_nation - 1 ELSE nation END")
                                    .arg(kFirstHomeNationCountry);

// The order of these columns must match the sequence of next() reads in accountFrom. The row is
// read by position, not by column name.
const QString kAccountColumns = QStringLiteral(
    "id, name, email, password_hash, body_type, skin, hair, shirt_number, shoe_colour, nation,"
    " home_nation, looking_for_team, banned, created, last_login, practice_goals, practice_assists,"
    " pos_up, pos_down, pos_left, pos_right, experience, team_goals");

// Packs three 8-bit channels into one int. For example, r=255, g=128, b=0 gives 0xFF8000, which is
// 16744448. unpackColour keeps the low 8 bits of each shift, so the round trip gives back 255,
// 128, 0.
int packColour(TRGB c) { return (c.r << 16) | (c.g << 8) | c.b; }
TRGB unpackColour(int v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// Each next() call takes the next column in kAccountColumns order. The counter loop lists the
// fields in the same order as pos_up through team_goals.
TAccount accountFrom(const TQuery& q) {
    TAccount a;
    int i = 0;
    auto next = [&] { return q.value(i++); };
    a.id = next().toInt();
    a.name = next().toString();
    a.email = next().toString();
    // The hash is stored as text and turned back into Latin-1 bytes, the same encoding
    // createAccount and setPasswordHash write with fromLatin1.
    a.passwordHash = next().toString().toLatin1();
    a.appearance.bodyType = next().toInt();
    a.appearance.skin = next().toInt();
    a.appearance.hair = next().toInt();
    a.appearance.shirtNumber = next().toInt();
    a.appearance.shoeColour = unpackColour(next().toInt());
    a.nation = next().toInt();
    a.homeNation = next().toInt();
    a.lookingForTeam = next().toBool();
    a.banned = next().toBool();
    a.created = next().toLongLong();
    a.lastLogin = next().toLongLong();
    TPlayerCounters& c = a.counters;
    for (std::int32_t* field : {&c.practiceGoals, &c.practiceAssists, &c.posUp, &c.posDown, &c.posLeft,
                                &c.posRight, &c.experience, &c.teamGoals})
        *field = next().toInt();
    return a;
}

// `where` is a fixed fragment with one placeholder, and `key` is bound to it. A failed query and a
// missing row both return nullopt, so the caller cannot tell them apart from the result alone.
std::optional<TAccount> selectAccount(TStore::TImpl& d, const QString& where, const QVariant& key) {
    TQuery q(d);
    if (!runQuery(d, q, QStringLiteral("SELECT %1 FROM accounts WHERE %2").arg(kAccountColumns, where), {key}) ||
        !q.next())
        return std::nullopt;
    return accountFrom(q);
}

// Valid means kNoNation, or any nation for which countryCode gives a non-empty code.
bool validNation(int nation) {
    return nation == kNoNation || !countryCode(nation).empty();
}

// Only the prefix is checked; the rest of the hash string is not parsed.
bool isArgon2idHash(const QByteArray& hash) { return hash.startsWith("$argon2id$"); }

// One UPDATE of one account in its own transaction; NotFound when there is no such id.
TStoreStatus updateAccount(TStore::TImpl& d, std::int32_t id, const QString& assignments,
                           std::initializer_list<QVariant> values) {
    // Every update goes through this helper, so each setter is one statement in one write
    // transaction. A failure at any step returns before commit() is called.
    TWriteTransaction transaction(d);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    // The bound values follow the order of the placeholders in `assignments`. The id is appended
    // last to match the trailing "WHERE id = ?".
    QVariantList bound(values);
    bound.append(id);
    TQuery q(d);
    if (!q.run(QStringLiteral("UPDATE accounts SET %1 WHERE id = ?").arg(assignments), bound))
        return TStoreStatus::DatabaseError;
    if (q.numRowsAffected() == 0) return TStoreStatus::NotFound;
    return transaction.commit() ? TStoreStatus::Ok : TStoreStatus::DatabaseError;
}

// Whether another account than `self` has the name in any letter case.
std::optional<bool> nameTaken(TStore::TImpl& d, const QString& name, std::int32_t self) {
    // Passing self = 0, as createAccount does, excludes only an account with id 0 from the check.
    TQuery q(d);
    if (!runQuery(d, q, QStringLiteral("SELECT 1 FROM accounts WHERE name = ? AND id <> ?"), {name, self}))
        return std::nullopt;
    // next() is true when at least one row matched, meaning the name is in use.
    return q.next();
}

}  // namespace

// Home nations 1 to 3 map onto three consecutive country numbers starting at
// kFirstHomeNationCountry. For example, homeNation 2 becomes kFirstHomeNationCountry + 1. Any
// other combination shows the stored nation unchanged.
int shownNation(const TAccount& account) {
    if (account.nation == kUnitedKingdom && account.homeNation >= 1 && account.homeNation <= 3)
        return kFirstHomeNationCountry + account.homeNation - 1;
    return account.nation;
}

bool needsHomeNation(const TAccount& account) {
    return account.nation == kUnitedKingdom && account.homeNation == kNoHomeNation;
}

// All input checks run before the transaction is opened, so invalid input never touches the
// database. The name check and the INSERT share one write transaction, just as in rename. A
// database failure returns a default-constructed result.
TStoreResult<std::int32_t> TStore::createAccount(const QString& name, const QString& email,
                                                 const QByteArray& passwordHash, int nation, std::int64_t now) {
    if (!validName(name, int(kUserNameChars))) return {TStoreStatus::InvalidName};
    if (!validEmailAddress(email)) return {TStoreStatus::InvalidEmail};
    if (!isArgon2idHash(passwordHash) || !validNation(nation)) return {TStoreStatus::InvalidValue};
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return {};
    const std::optional<bool> taken = nameTaken(*d_, name, 0);
    if (!taken) return {};
    if (*taken) return {TStoreStatus::NameTaken};
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("INSERT INTO accounts (name, email, password_hash, nation, created)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {name, email, QString::fromLatin1(passwordHash), nation, qint64(now)}))
        return {};
    // The new id is read before commit() while the query still holds it. If the commit fails, the
    // id is not returned.
    const std::int32_t id = q.lastInsertId().toInt();
    if (!transaction.commit()) return {};
    return {TStoreStatus::Ok, id};
}

std::optional<TAccount> TStore::findAccount(const QString& name) {
    return selectAccount(*d_, QStringLiteral("name = ?"), name);
}

std::optional<TAccount> TStore::account(std::int32_t id) {
    return selectAccount(*d_, QStringLiteral("id = ?"), id);
}

// The nation column is the shown nation, computed in SQL by kShownNationSql. A failed query
// returns an empty list, which looks the same as having no accounts; adminListAccounts tells the
// two apart through lastError.
std::vector<TAccountSummary> TStore::listAccounts() {
    std::vector<TAccountSummary> list;
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT id, name, %1, banned, last_login FROM accounts ORDER BY id")
                      .arg(kShownNationSql)))
        return list;
    while (q.next())
        list.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toBool(),
                        q.value(4).toLongLong()});
    return list;
}

TStoreStatus TStore::setPasswordHash(std::int32_t id, const QByteArray& passwordHash) {
    if (!isArgon2idHash(passwordHash)) return TStoreStatus::InvalidValue;
    return updateAccount(*d_, id, QStringLiteral("password_hash = ?"), {QString::fromLatin1(passwordHash)});
}

// Each appearance field must lie between 0 and its maximum, inclusive. The shoe colour is not
// range-checked; it is packed into one int column.
TStoreStatus TStore::updateAppearance(std::int32_t id, const TAppearance& a) {
    auto within = [](int v, int max) { return v >= 0 && v <= max; };
    if (!within(a.bodyType, kMaxBodyType) || !within(a.skin, kMaxSkin) || !within(a.hair, kMaxHair) ||
        !within(a.shirtNumber, kMaxShirtNumber))
        return TStoreStatus::InvalidValue;
    return updateAccount(*d_, id,
                         QStringLiteral("body_type = ?, skin = ?, hair = ?, shirt_number = ?, shoe_colour = ?"),
                         {a.bodyType, a.skin, a.hair, a.shirtNumber, packColour(a.shoeColour)});
}

TStoreStatus TStore::rename(std::int32_t id, const QString& newName) {
    if (!validName(newName, int(kUserNameChars))) return TStoreStatus::InvalidName;
    // The check and the change share one write transaction, so no other
    // connection can take the name in between.
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    const std::optional<bool> taken = nameTaken(*d_, newName, id);
    if (!taken) return TStoreStatus::DatabaseError;
    if (*taken) return TStoreStatus::NameTaken;
    TQuery q(*d_);
    if (!runQuery(*d_, q, QStringLiteral("UPDATE accounts SET name = ? WHERE id = ?"), {newName, id}))
        return TStoreStatus::DatabaseError;
    // No affected row means there is no account with this id, so the transaction is not committed.
    if (q.numRowsAffected() == 0) return TStoreStatus::NotFound;
    return transaction.commit() ? TStoreStatus::Ok : TStoreStatus::DatabaseError;
}

TStoreStatus TStore::setLookingForTeam(std::int32_t id, bool looking) {
    return updateAccount(*d_, id, QStringLiteral("looking_for_team = ?"), {int(looking)});
}

// Only the three home nations are accepted, so this cannot put the value back to kNoHomeNation.
TStoreStatus TStore::setHomeNation(std::int32_t id, int choice) {
    if (choice < 1 || choice > 3) return TStoreStatus::InvalidValue;
    return updateAccount(*d_, id, QStringLiteral("home_nation = ?"), {choice});
}

TStoreStatus TStore::setNation(std::int32_t id, int nation) {
    if (!validNation(nation)) return TStoreStatus::InvalidValue;
    return updateAccount(*d_, id, QStringLiteral("nation = ?"), {nation});
}

TStoreStatus TStore::setBanned(std::int32_t id, bool banned) {
    return updateAccount(*d_, id, QStringLiteral("banned = ?"), {int(banned)});
}

TStoreStatus TStore::recordLogin(std::int32_t id, std::int64_t now) {
    return updateAccount(*d_, id, QStringLiteral("last_login = ?"), {qint64(now)});
}

// The LEFT JOIN keeps careers whose team no longer exists; those come back with team id 0 and an
// empty name. The EXISTS column is true when the player is still a member of that career's team.
std::vector<TCareer> TStore::careers(std::int32_t playerId) {
    std::vector<TCareer> list;
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT c.id, COALESCE(c.team_id, 0), COALESCE(t.name, ''),"
                                 " EXISTS (SELECT 1 FROM team_members m"
                                 "         WHERE m.player_id = c.player_id AND m.team_id = c.team_id),"
                                 " c.appearances, c.goals, c.assists"
                                 " FROM careers c LEFT JOIN teams t ON t.id = c.team_id"
                                 " WHERE c.player_id = ? ORDER BY c.id"),
                  {playerId}))
        return list;
    while (q.next())
        list.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toBool(),
                        q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt()});
    return list;
}

// The check and the delete share one write transaction. Filtering by player_id means a career
// belonging to another player reports NotFound. A career whose team the player is still in reports
// CurrentCareer and is kept.
TStoreStatus TStore::deleteCareer(std::int32_t playerId, std::int32_t careerId) {
    TWriteTransaction transaction(*d_);
    if (!transaction.begun()) return TStoreStatus::DatabaseError;
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM team_members m"
                                 "               WHERE m.player_id = c.player_id AND m.team_id = c.team_id)"
                                 " FROM careers c WHERE c.id = ? AND c.player_id = ?"),
                  {careerId, playerId}))
        return TStoreStatus::DatabaseError;
    if (!q.next()) return TStoreStatus::NotFound;
    if (q.value(0).toBool()) return TStoreStatus::CurrentCareer;
    TQuery del(*d_);
    if (!runQuery(*d_, del, QStringLiteral("DELETE FROM careers WHERE id = ?"), {careerId}))
        return TStoreStatus::DatabaseError;
    return transaction.commit() ? TStoreStatus::Ok : TStoreStatus::DatabaseError;
}

// The account is read first, so an unknown player gives nullopt instead of all-zero stats.
// COALESCE makes a player with no careers come back as 0, 0, 0, 0.
std::optional<TPlayerStats> TStore::playerStats(std::int32_t playerId) {
    const std::optional<TAccount> a = account(playerId);
    if (!a) return std::nullopt;
    TQuery q(*d_);
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT COUNT(*), COALESCE(SUM(appearances), 0), COALESCE(SUM(goals), 0),"
                                 " COALESCE(SUM(assists), 0) FROM careers WHERE player_id = ?"),
                  {playerId}) ||
        !q.next())
        return std::nullopt;
    TPlayerStats stats;
    stats.careerTeams = q.value(0).toInt();
    stats.careerAppearances = q.value(1).toInt();
    stats.careerGoals = q.value(2).toInt();
    stats.careerAssists = q.value(3).toInt();
    stats.counters = a->counters;
    return stats;
}

// The totals come first. If the nation query then fails, the totals are still returned, with an
// empty nation list.
TStartCounts TStore::startCounts() {
    TStartCounts counts;
    TQuery q(*d_);
    if (!runQuery(*d_, q, QStringLiteral("SELECT (SELECT COUNT(*) FROM accounts), (SELECT COUNT(*) FROM teams)")) ||
        !q.next())
        return counts;
    counts.totalPlayers = q.value(0).toInt();
    counts.totalTeams = q.value(1).toInt();
    TQuery n(*d_);
    // Players are grouped by shown nation, and negative values are skipped. Groups are sorted by
    // player count, largest first, with ties broken by the lower nation number, and at most
    // kStartScreenNations are returned.
    if (!runQuery(*d_, n,
                  QStringLiteral("SELECT shown, COUNT(*) AS players FROM (SELECT %1 AS shown FROM accounts)"
                                 " WHERE shown >= 0 GROUP BY shown ORDER BY players DESC, shown ASC LIMIT ?")
                      .arg(kShownNationSql),
                  {kStartScreenNations}))
        return counts;
    while (n.next()) counts.nations.push_back({n.value(0).toInt(), n.value(1).toInt()});
    return counts;
}

std::vector<TPlayerFacts> TStore::playerFacts(const std::vector<std::int32_t>& ids) {
    std::vector<TPlayerFacts> facts;
    // The ids travel as one JSON array, so that one prepared statement
    // serves any number of them.
    QString list = QStringLiteral("[");
    // For example, {3, 7, 12} becomes "[3,7,12]", and no ids become "[]", which matches no rows.
    for (std::size_t i = 0; i < ids.size(); ++i) list += (i ? QStringLiteral(",") : QString()) + QString::number(ids[i]);
    list += QLatin1Char(']');
    TQuery q(*d_);
    // Ids with no account drop out through the inner JOIN, and an id listed twice gives two rows.
    // A player in no team comes back with team 0 and an empty team name.
    if (!runQuery(*d_, q,
                  QStringLiteral("SELECT a.id, a.name, a.banned, COALESCE(m.team_id, 0), COALESCE(t.name, '')"
                                 " FROM json_each(?) j JOIN accounts a ON a.id = j.value"
                                 " LEFT JOIN team_members m ON m.player_id = a.id"
                                 " LEFT JOIN teams t ON t.id = m.team_id ORDER BY a.id"),
                  {list}))
        return facts;
    while (q.next())
        facts.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toBool(), q.value(3).toInt(),
                         q.value(4).toString()});
    return facts;
}

}  // namespace kf
