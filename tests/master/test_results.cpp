// Every result code: what it shows, where, and which effect it runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/results.h"

using namespace kf;

namespace {

// Expected outcome of one result code, one text or name per channel; a null channel means the code
// must produce nothing there.
struct ResultRow {
    int code;
    const char* box;     // message box text, or nullptr
    const char* info;    // info line text, or nullptr
    const char* effect;  // name of the effect run, or nullptr
};

// Codes 0, 22, 255 and -1 expect no text and no effect at all; codes 4 and 15 share the same info
// text and differ only in the effect run.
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

// Records every text and effect by name.
struct Seen : TResultEffects, TResultOutput {
    // Each list keeps calls in arrival order and is compared whole, so a second box, line or
    // effect for the same code fails the test.
    std::vector<std::string> boxes, infos, effects;
    void resultBox(std::string_view t) override { boxes.emplace_back(t); }
    void resultLine(std::string_view t) override { infos.emplace_back(t); }
    void trainingServerGone() override { effects.emplace_back("trainingServerGone"); }
    void serverFull() override { effects.emplace_back("serverFull"); }
    void invited() override { effects.emplace_back("invited"); }
    void invitationsChanged() override { effects.emplace_back("invitationsChanged"); }
    void hidePages() override { effects.emplace_back("hidePages"); }
    void challengeServerGone() override { effects.emplace_back("challengeServerGone"); }
    void teamChanged() override { effects.emplace_back("teamChanged"); }
    void spectatorsOff() override { effects.emplace_back("spectatorsOff"); }
    void playerChanged() override { effects.emplace_back("playerChanged"); }
};

// Turns a nullable expected text into a list of zero or one entries, e.g. nullptr gives {} and
// "Server is full" gives {"Server is full"}.
std::vector<std::string> one(const char* s) { return s ? std::vector<std::string>{s} : std::vector<std::string>{}; }

TEST(MasterResults, EveryCodeShowsItsTextAndRunsItsEffect) {
    for (const ResultRow& row : kRows) {
        // A new recorder per row keeps one code's records out of the next code's comparison.
        Seen seen;
        // The one recorder fills both parameters, so texts and effects of a code land in the same
        // object.
        applyResult(row.code, seen, seen);
        // The streamed code tells which row failed, since every row runs inside this single test.
        EXPECT_EQ(seen.boxes, one(row.box)) << "code " << row.code;
        EXPECT_EQ(seen.infos, one(row.info)) << "code " << row.code;
        EXPECT_EQ(seen.effects, one(row.effect)) << "code " << row.code;
    }
}

}  // namespace
