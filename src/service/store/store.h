#pragma once
// The service's persistent store: accounts, careers, teams, memberships and
// invitations in one SQLite file ("kickfield.sqlite" in the data folder).
//
// open() refuses, without writing a byte, a file that is not one of ours:
// not SQLite, damaged, written by a newer version of the service (its schema
// version is higher than this build knows), another program's database, or
// one it may not read and write. A database of ours with an older schema is
// brought up to date by the migration steps (schema.h), each in a
// transaction. The file is kept in write-ahead-log mode with foreign keys on.
//
// One TStore is one SQLite connection with a name of its own, so several may
// be open in one process; each must be used from one thread at a time.
// Every operation runs in a transaction; a failing one leaves nothing behind.

#include "service/store/storetypes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace kf {

class TStore {
public:
    TStore();
    ~TStore();
    TStore(const TStore&) = delete;
    TStore& operator=(const TStore&) = delete;

    static QString databaseFileName();             // "kickfield.sqlite"
    static QString databasePath(const QString& dataDir);

    // Opens or creates the database in dataDir (created when missing). On
    // failure returns false, leaves the store closed and sets lastError().
    bool open(const QString& dataDir);
    void close();
    bool isOpen() const;
    int schemaVersion() const;                     // of the open database
    // Why open() refused, or the SQLite error of the last operation; empty
    // after an operation that did not fail (a lookup that finds nothing is
    // no failure), so callers can tell "none" from "could not read".
    QString lastError() const;
    // SQLite's count of changes other connections committed to the file
    // since this one opened it (its own commits do not count); -1 when it
    // cannot be read. Cheap enough to ask several times a second.
    std::int64_t dataVersion();

    // --- Accounts (accounts.cpp) ---------------------------------------
    // A new account with default appearance, no nation unless given, not
    // banned. The name follows the name rules (1..15 characters of the name
    // set, no blank at either end) and is unique ignoring letter case; the
    // e-mail address passes the registration check; the hash is an Argon2id
    // string (password.h). Returns the new id.
    TStoreResult<std::int32_t> createAccount(const QString& name, const QString& email,
                                             const QByteArray& passwordHash, int nation = kNoNation,
                                             std::int64_t now = currentTime());
    // Lookups by name ignore letter case.
    std::optional<TAccount> findAccount(const QString& name);
    std::optional<TAccount> account(std::int32_t id);
    std::vector<TAccountSummary> listAccounts();  // by id

    TStoreStatus setPasswordHash(std::int32_t id, const QByteArray& passwordHash);
    TStoreStatus updateAppearance(std::int32_t id, const TAppearance& appearance);
    // Another account's name, in any letter case, gives NameTaken; changing
    // only the letter case of the own name is allowed.
    TStoreStatus rename(std::int32_t id, const QString& newName);
    TStoreStatus setLookingForTeam(std::int32_t id, bool looking);
    // choice 1 England, 2 Scotland, 3 Wales.
    TStoreStatus setHomeNation(std::int32_t id, int choice);
    // A country index with an entry in the country table, or kNoNation.
    TStoreStatus setNation(std::int32_t id, int nation);
    TStoreStatus setBanned(std::int32_t id, bool banned);
    TStoreStatus recordLogin(std::int32_t id, std::int64_t now = currentTime());

    // Careers, oldest first.
    std::vector<TCareer> careers(std::int32_t playerId);
    // Only the player's own careers; the current one gives CurrentCareer.
    TStoreStatus deleteCareer(std::int32_t playerId, std::int32_t careerId);
    std::optional<TPlayerStats> playerStats(std::int32_t playerId);

    TStartCounts startCounts();
    // The facts of those of the accounts that exist, in one read, by id.
    std::vector<TPlayerFacts> playerFacts(const std::vector<std::int32_t>& ids);

    // --- Teams (teams.cpp) ---------------------------------------------
    // The team name follows the name rules with up to 20 characters and is
    // unique ignoring letter case. A founder (0 for none) becomes its Master;
    // a founder already in a team gives AlreadyInTeam. The short name starts
    // as the first three characters of the name in capitals.
    TStoreResult<std::int32_t> createTeam(const QString& name, bool allowJoining,
                                          std::int32_t founderId = 0,
                                          std::int64_t now = currentTime());
    std::optional<TTeam> findTeam(const QString& name);
    std::optional<TTeam> team(std::int32_t id);
    // Short name: up to 3 characters of the name set; region 0 or 1; patterns 0..3.
    TStoreStatus updateTeamSettings(std::int32_t teamId, const TTeamSettings& settings);

    // Adds a player who is in no team; opens a new career with the team or
    // makes the player's earlier one with it current again; drops the
    // team's invitation of the player.
    TStoreStatus addMember(std::int32_t teamId, std::int32_t playerId, TTeamRole role,
                           std::int64_t now = currentTime());
    // The career with the team stays, no longer current.
    TStoreStatus removeMember(std::int32_t teamId, std::int32_t playerId);
    TStoreStatus setRole(std::int32_t teamId, std::int32_t playerId, TTeamRole role);
    std::vector<TTeamMember> members(std::int32_t teamId);  // Master first, then Admins, then Players; by name
    std::optional<TMembership> membership(std::int32_t playerId);

    TStoreStatus invite(std::int32_t teamId, std::int32_t playerId, std::int64_t now = currentTime());
    TStoreStatus cancelInvitation(std::int32_t teamId, std::int32_t playerId);
    std::vector<QString> invitingTeams(std::int32_t playerId);  // team names, oldest invitation first
    std::vector<QString> invitedPlayers(std::int32_t teamId);   // player names, oldest first

    static std::int64_t currentTime();

    struct TImpl;  // the connection; defined for the store's own files only

private:
    TImpl* d_;
};

}  // namespace kf
