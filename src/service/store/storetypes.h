#pragma once
// Records the service's store hands out and the outcome of its operations.
// Times are UTC seconds since 1970. Ids are positive; 0 means "none".

#include "core/rgb.h"
#include "proto/wirevalues.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kf {

// What an operation of the store came to. Refusals the master server turns
// into result codes have their own value, so that it never has to parse text.
enum class TStoreStatus {
    Ok,
    NotFound,        // no such account, team or career
    NameTaken,       // another account or team has the name (letter case ignored)
    InvalidName,     // empty, too long, a blank at either end, or a character outside the name set
    InvalidEmail,    // fails the e-mail syntax check or is too long
    InvalidValue,    // a number out of its range (role, body type, nation ...)
    CurrentCareer,   // the career of the team the player is in cannot be deleted
    AlreadyInTeam,   // the player is a member of a team already
    AlreadyInvited,  // the team has an invitation out to the player already
    NotInvited,      // no such invitation
    TeamFull,        // the team has kMaxTeamMembers members
    NotInTeam,       // the player is not a member of that team
    DatabaseError,   // SQLite failed; TStore::lastError() says why
};

// A short English text for logs and the administration command line.
QString statusText(TStoreStatus status);

template <class T>
struct TStoreResult {
    TStoreStatus status = TStoreStatus::DatabaseError;
    T value{};
    bool ok() const { return status == TStoreStatus::Ok; }
};

// Names, short names and e-mail addresses fit the text fields of the
// records (kUserNameChars, kTeamNameChars, kShortNameChars, kEmailChars);
// appearance values and regions keep the ranges of wirevalues.h.
inline constexpr int kMaxTeamMembers = 50;

inline constexpr int kNoNation = -1;
// Home nations of United Kingdom players (nation 0): the choice 1, 2, 3 and
// the country-table entries "England", "Scotland", "Wales".
inline constexpr int kUnitedKingdom = 0;
inline constexpr int kNoHomeNation = 0;
inline constexpr int kFirstHomeNationCountry = 231;  // England; Scotland and Wales follow

enum class TTeamRole : std::uint8_t { Player = 0, Admin = 1, Master = 2 };
static_assert(int(TTeamRole::Master) == kMaxTeamRole, "the roles a record can carry");

struct TAppearance {
    int bodyType = 1;     // 0 Small, 1 Normal, 2 Large
    int skin = 0;         // 0 Light, 1 Medium, 2 Dark
    int hair = 0;         // 0 Black ... 4 Blonde, 5 Bald
    int shirtNumber = 0;  // 0 "-", else the number 1 ... 99
    TRGB shoeColour{0, 0, 0};
    friend bool operator==(const TAppearance&, const TAppearance&) = default;
};


// Counters kept per account; filled by matches and practice later.
struct TPlayerCounters {
    std::int32_t practiceGoals = 0;
    std::int32_t practiceAssists = 0;
    std::int32_t posUp = 0;
    std::int32_t posDown = 0;
    std::int32_t posLeft = 0;
    std::int32_t posRight = 0;
    std::int32_t experience = 0;
    std::int32_t teamGoals = 0;
    friend bool operator==(const TPlayerCounters&, const TPlayerCounters&) = default;
};

struct TAccount {
    std::int32_t id = 0;
    QString name;
    QString email;
    QByteArray passwordHash;  // Argon2id string as crypto_pwhash_str writes it
    TAppearance appearance;
    int nation = kNoNation;         // country index
    int homeNation = kNoHomeNation; // 1 England, 2 Scotland, 3 Wales; only for nation 0
    bool lookingForTeam = false;
    bool banned = false;
    std::int64_t created = 0;
    std::int64_t lastLogin = 0;     // 0 = never
    TPlayerCounters counters;
};

// The country shown for a player: a United Kingdom player who chose a home
// nation shows that nation.
int shownNation(const TAccount& account);
// A United Kingdom player who has not chosen a home nation yet is asked after login.
bool needsHomeNation(const TAccount& account);

struct TAccountSummary {
    std::int32_t id = 0;
    QString name;
    int nation = kNoNation;  // as shownNation
    bool banned = false;
    std::int64_t lastLogin = 0;
};

struct TCareer {
    std::int32_t id = 0;
    std::int32_t teamId = 0;  // 0 when the team has been deleted
    QString teamName;         // empty when the team has been deleted
    bool current = false;     // the player is a member of this team now
    std::int32_t appearances = 0;
    std::int32_t goals = 0;
    std::int32_t assists = 0;
};

// What the "/info" answer and the profile need beyond the account itself.
struct TPlayerStats {
    std::int32_t careerTeams = 0;
    std::int32_t careerAppearances = 0;
    std::int32_t careerGoals = 0;
    std::int32_t careerAssists = 0;
    TPlayerCounters counters;
};

struct TNationCount {
    int nation = kNoNation;
    std::int32_t players = 0;
    friend bool operator==(const TNationCount&, const TNationCount&) = default;
};

inline constexpr int kStartScreenNations = 20;

// The start screen's figures of the login answer.
struct TStartCounts {
    std::int32_t totalPlayers = 0;
    std::int32_t totalTeams = 0;
    std::vector<TNationCount> nations;  // at most kStartScreenNations, most players first, ties by index
};

// Kit colours in the order of the team page: home shirt, home shirt pattern,
// home shorts, home socks, then the same four for the away kit.
struct TKits {
    int homePattern = 0;  // 0 plain ... 3
    int awayPattern = 0;
    TRGB colours[8] = {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
                       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0}};
    friend bool operator==(const TKits&, const TKits&) = default;
};

inline constexpr int kMaxShirtPattern = 3;

struct TTeamSettings {
    int region = kRegionEurope;
    QString shortName;
    TKits kits;
    bool allowJoining = true;  // players may join without an invitation
};

struct TTeam {
    std::int32_t id = 0;
    QString name;
    TTeamSettings settings;
    std::int32_t founderId = 0;  // 0 when there is none (created by the administrator, or deleted)
    std::int64_t created = 0;
    std::int32_t memberCount = 0;
};

struct TTeamMember {
    std::int32_t playerId = 0;
    QString name;
    TTeamRole role = TTeamRole::Player;
    std::int64_t joined = 0;
};

// What the master server keeps in memory of each player online, read again
// when another process changes the store.
struct TPlayerFacts {
    std::int32_t playerId = 0;
    QString name;
    bool banned = false;
    std::int32_t teamId = 0;  // 0 without team
    QString teamName;
    friend bool operator==(const TPlayerFacts&, const TPlayerFacts&) = default;
};

// A player's place in a team.
struct TMembership {
    std::int32_t teamId = 0;
    QString teamName;
    TTeamRole role = TTeamRole::Player;
};

}  // namespace kf
