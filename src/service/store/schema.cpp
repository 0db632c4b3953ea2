#include "service/store/schema.h"

namespace kf {

namespace {

// Names are compared ignoring letter case (COLLATE NOCASE folds ASCII, and
// the name set is ASCII). Colours are 0xRRGGBB integers.
const TMigration kAccounts{1, "accounts", {
    "CREATE TABLE accounts ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL COLLATE NOCASE UNIQUE,"
    " email TEXT NOT NULL,"
    " password_hash TEXT NOT NULL,"
    " body_type INTEGER NOT NULL DEFAULT 1,"
    " skin INTEGER NOT NULL DEFAULT 0,"
    " hair INTEGER NOT NULL DEFAULT 0,"
    " shirt_number INTEGER NOT NULL DEFAULT 0,"
    " shoe_colour INTEGER NOT NULL DEFAULT 0,"
    " nation INTEGER NOT NULL DEFAULT -1,"
    " home_nation INTEGER NOT NULL DEFAULT 0,"
    " looking_for_team INTEGER NOT NULL DEFAULT 0,"
    " banned INTEGER NOT NULL DEFAULT 0,"
    " created INTEGER NOT NULL,"
    " last_login INTEGER NOT NULL DEFAULT 0,"
    " practice_goals INTEGER NOT NULL DEFAULT 0,"
    " practice_assists INTEGER NOT NULL DEFAULT 0,"
    " pos_up INTEGER NOT NULL DEFAULT 0,"
    " pos_down INTEGER NOT NULL DEFAULT 0,"
    " pos_left INTEGER NOT NULL DEFAULT 0,"
    " pos_right INTEGER NOT NULL DEFAULT 0,"
    " experience INTEGER NOT NULL DEFAULT 0,"
    " team_goals INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX accounts_nation ON accounts(nation)",
}};

// A player is in at most one team (team_members keyed by player). A career
// is the player's record with one team; it is current while the player is a
// member of that team, and outlives the team (team_id becomes NULL).
const TMigration kTeams{2, "teams, members, invitations and careers", {
    "CREATE TABLE teams ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL COLLATE NOCASE UNIQUE,"
    " short_name TEXT NOT NULL,"
    " region INTEGER NOT NULL DEFAULT 0,"
    " allow_joining INTEGER NOT NULL DEFAULT 1,"
    " home_pattern INTEGER NOT NULL DEFAULT 0,"
    " away_pattern INTEGER NOT NULL DEFAULT 0,"
    " kit_colours BLOB NOT NULL,"
    " founder_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,"
    " created INTEGER NOT NULL)",
    "CREATE TABLE team_members ("
    " player_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
    " team_id INTEGER NOT NULL REFERENCES teams(id) ON DELETE CASCADE,"
    " role INTEGER NOT NULL CHECK (role BETWEEN 0 AND 2),"
    " joined INTEGER NOT NULL)",
    "CREATE INDEX team_members_team ON team_members(team_id)",
    "CREATE TABLE invitations ("
    " team_id INTEGER NOT NULL REFERENCES teams(id) ON DELETE CASCADE,"
    " player_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " created INTEGER NOT NULL,"
    " PRIMARY KEY (team_id, player_id))",
    "CREATE INDEX invitations_player ON invitations(player_id)",
    "CREATE TABLE careers ("
    " id INTEGER PRIMARY KEY,"
    " player_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " team_id INTEGER REFERENCES teams(id) ON DELETE SET NULL,"
    " appearances INTEGER NOT NULL DEFAULT 0,"
    " goals INTEGER NOT NULL DEFAULT 0,"
    " assists INTEGER NOT NULL DEFAULT 0,"
    " started INTEGER NOT NULL,"
    " UNIQUE (player_id, team_id))",
    "CREATE INDEX careers_team ON careers(team_id)",
}};

}  // namespace

const std::vector<TMigration>& schemaMigrations() {
    static const std::vector<TMigration> steps{kAccounts, kTeams};
    return steps;
}

int latestSchemaVersion() { return schemaMigrations().back().version; }

}  // namespace kf
