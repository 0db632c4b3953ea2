// Every result code: what it shows, where, and which effect it runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/results.h"

using namespace kf;

namespace {

struct ResultRow {
    int code;
    const char* box;     // message box text, or nullptr
    const char* info;    // info line text, or nullptr
    const char* effect;  // name of the effect run, or nullptr
};

const ResultRow kRows[] = {
    {0, nullptr, nullptr, nullptr},
    {1, "Username already taken", nullptr, nullptr},
    {2, "Invalid username or password", nullptr, nullptr},
    {3, nullptr, "Team already created", nullptr},
    {4, nullptr, "Server is no more available. retrieving servers...", "trainingServerGone"},
    {5, nullptr, "Server is full", "serverFull"},
    {6, nullptr, "User doesn't exist", nullptr},
    {7, nullptr, "User is offline", nullptr},
    {8, nullptr, "Team doesn't exist", nullptr},
    {9, nullptr, "All users are offline", nullptr},
    {10, nullptr, nullptr, "invited"},
    {11, nullptr, "Team have maximum 50 players", nullptr},
    {12, nullptr, nullptr, "invitationsChanged"},
    {13, nullptr, nullptr, "hidePages"},
    {14, nullptr, "Changes saved", nullptr},
    {15, nullptr, "Server is no more available. retrieving servers...", "challengeServerGone"},
    {16, nullptr, nullptr, "teamChanged"},
    {17, nullptr, "Invalid password", nullptr},
    {18, nullptr, "Spectator mode disabled", "spectatorsOff"},
    {19, nullptr, "No rooms available", nullptr},
    {20, nullptr, nullptr, "playerChanged"},
    {21, nullptr, "You cant delete your current career", nullptr},
    {22, nullptr, nullptr, nullptr},
    {255, nullptr, nullptr, nullptr},
    {-1, nullptr, nullptr, nullptr},
};

struct Seen {
    std::vector<std::string> boxes, infos, effects;
};

TResultEffects recordingEffects(Seen& seen) {
    TResultEffects e;
    auto named = [&seen](const char* name) { return [&seen, name] { seen.effects.emplace_back(name); }; };
    e.trainingServerGone = named("trainingServerGone");
    e.serverFull = named("serverFull");
    e.invited = named("invited");
    e.invitationsChanged = named("invitationsChanged");
    e.hidePages = named("hidePages");
    e.challengeServerGone = named("challengeServerGone");
    e.teamChanged = named("teamChanged");
    e.spectatorsOff = named("spectatorsOff");
    e.playerChanged = named("playerChanged");
    return e;
}

std::vector<std::string> one(const char* s) { return s ? std::vector<std::string>{s} : std::vector<std::string>{}; }

TEST(MasterResults, EveryCodeShowsItsTextAndRunsItsEffect) {
    for (const ResultRow& row : kRows) {
        Seen seen;
        const TResultEffects effects = recordingEffects(seen);
        applyResult(row.code, effects,
                    {[&](std::string_view t) { seen.boxes.emplace_back(t); },
                     [&](std::string_view t) { seen.infos.emplace_back(t); }});
        EXPECT_EQ(seen.boxes, one(row.box)) << "code " << row.code;
        EXPECT_EQ(seen.infos, one(row.info)) << "code " << row.code;
        EXPECT_EQ(seen.effects, one(row.effect)) << "code " << row.code;
    }
}

// Codes whose effect belongs to a page that does not exist yet arrive safely.
TEST(MasterResults, UnfilledEffectsAndOutputsChangeNothing) {
    for (const ResultRow& row : kRows) EXPECT_NO_THROW(applyResult(row.code, TResultEffects{}, TResultOutput{}));
}

}  // namespace
