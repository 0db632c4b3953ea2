/*
 * Checks the order in which matchFrame calls the per-frame steps for online play, practice and the
 * waiting and stats screens, and checks the match clock and power bar counters. A Recorder fills
 * every TFrameSteps slot with a lambda that appends a short name, so a frame's call sequence
 * becomes a vector compared against an expected list. SetUp resets the simulation, the in-game
 * data and the practice world before each test. Table tests call SetUp again for each row because
 * those records are globals that survive between rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ingamedata.h"
#include "core/practiceworld.h"
#include "match/framedriver.h"
#include "match/practice.h"

using namespace kf;

namespace {

using Calls = std::vector<std::string>;

// Steps that record their names in the order the driver calls them.
struct Recorder {
    // Names in the order the driver called the steps; each frame's expectation compares this whole
    // vector.
    Calls calls;
    TFrameSteps steps;
    // Copying is deleted because every lambda captures this, so a copy's steps would still push
    // into the original's calls.
    Recorder(const Recorder&) = delete;
    Recorder() {
        // Pointer-to-member table pairing each step slot with the name it records, so one loop can
        // wire every slot.
        const std::pair<TFrameSteps::Step TFrameSteps::*, const char*> names[] = {
            {&TFrameSteps::crowdUpkeep, "crowd"},     {&TFrameSteps::waitingScreen, "waiting"},
            {&TFrameSteps::statsScreen, "stats"},     {&TFrameSteps::tutorialDone, "done"},
            {&TFrameSteps::extrapolate, "extrapolate"}, {&TFrameSteps::renderGrass, "grass"},
            {&TFrameSteps::renderShadows, "shadows"}, {&TFrameSteps::tutorialStep, "tutorial"},
            {&TFrameSteps::renderBall, "ball"},       {&TFrameSteps::renderPlayers, "players"},
            {&TFrameSteps::renderBenches, "benches"}, {&TFrameSteps::renderAdboards, "adboards"},
            {&TFrameSteps::renderNets, "nets"},       {&TFrameSteps::renderStadium, "stadium"},
            {&TFrameSteps::renderPowerBar, "power"},  {&TFrameSteps::renderScoreBoard, "score"},
            {&TFrameSteps::renderRadar, "radar"},     {&TFrameSteps::sendInput, "input"},
            {&TFrameSteps::renderMenu, "menu"},       {&TFrameSteps::renderChat, "chat"},
            {&TFrameSteps::renderMessages, "messages"}, {&TFrameSteps::renderCursor, "cursor"},
            {&TFrameSteps::renderOverlays, "overlays"},
        };
        // steps.*member picks the slot through the pointer-to-member; the init-capture n keeps the
        // literal's pointer, which stays valid for the program's lifetime.
        for (const auto& [member, name] : names) steps.*member = [this, n = name] { calls.push_back(n); };
    }
};

}  // namespace

class FrameDriver : public ::testing::Test {
protected:
    void SetUp() override {
        initSimulation();
        resetIngamedata();
        practiceWorld = TPracticeWorld{};
    }
};

TEST_F(FrameDriver, OnlinePlayingFrameOrder) {
    // Playing phase with default options: the online frame, which includes extrapolate, radar and
    // input but no screen steps.
    ingamedata.phase = kPlaying;
    Recorder r;
    matchFrame(r.steps, {});
    EXPECT_EQ(r.calls, (Calls{"crowd", "extrapolate", "grass", "shadows", "tutorial", "ball", "players", "benches",
                              "adboards", "nets", "stadium", "power", "score", "radar", "input", "chat", "messages",
                              "cursor", "overlays"}));
}

TEST_F(FrameDriver, PracticeStepsLocallyAndSendsNothing) {
    beginPractice(0, "me");
    ingamedata.mouseTarget = {1, 0};
    Recorder r;
    // Compared with the online list, this practice frame drops extrapolate, radar, input and chat.
    matchFrame(r.steps, {true, true});
    EXPECT_EQ(r.calls, (Calls{"crowd", "grass", "shadows", "tutorial", "ball", "players", "benches", "adboards",
                              "nets", "stadium", "power", "score", "messages", "cursor", "overlays"}));
    // The mouse target at (1, 0) gives the practice player somewhere to run, so a positive speed
    // in the shown data proves the step ran and its result was handed over.
    EXPECT_GT(ingamedata.playerSpeed(1, 1), 0.0) << "the practice step ran and handed over";
}

TEST_F(FrameDriver, ScreensReplaceThePlayView) {
    // Phase 0 shows the waiting screen and phase 2 with the menu open shows stats plus menu;
    // neither list contains any pitch rendering step.
    struct Row { int phase; bool done; bool menu; Calls want; } rows[] = {
        {0, false, false, {"crowd", "waiting", "chat", "messages", "cursor", "overlays"}},
        {2, false, true, {"crowd", "stats", "menu", "chat", "messages", "cursor", "overlays"}},
    };
    for (const Row& row : rows) {
        // Resets the globals left by the previous row before the next row's phase is set.
        SetUp();
        ingamedata.phase = static_cast<std::uint8_t>(row.phase);
        ingamedata.menuOpen = row.menu;
        practiceWorld.stageDone = row.done;
        Recorder r;
        matchFrame(r.steps, {});
        EXPECT_EQ(r.calls, row.want) << row.phase;
    }
    // The tutorial's completion screen comes first, then the playing frame.
    beginPractice(1, "me");
    practiceWorld.stageDone = true;
    Recorder r;
    matchFrame(r.steps, {});
    // The size is asserted first so that indexing calls[1] and calls[2] cannot run past the end.
    ASSERT_GE(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[1], "done");
    EXPECT_EQ(r.calls[2], "grass");
}

// 500 frames make a minute, and the minute moves only on the frame that exceeds that count, after
// which minuteFrames restarts at 0. The minute stops at 95, and a stopped clock leaves the frame
// count untouched.
TEST_F(FrameDriver, ClockCountsFiveHundredFramesAMinuteUpToNinetyFive) {
    ingamedata.clockRunning = true;
    ingamedata.matchMinute = 10;
    for (unsigned i = 0; i < kFramesPerMinute; ++i) advanceMatchClock();
    EXPECT_EQ(ingamedata.matchMinute, 10);
    advanceMatchClock();  // the 501st frame exceeds 500
    EXPECT_EQ(ingamedata.matchMinute, 11);
    EXPECT_EQ(ingamedata.minuteFrames, 0u);
    ingamedata.matchMinute = 95;
    for (int i = 0; i < 2000; ++i) advanceMatchClock();
    EXPECT_EQ(ingamedata.matchMinute, 95);
    ingamedata.clockRunning = false;
    const auto frames = ingamedata.minuteFrames;
    advanceMatchClock();
    EXPECT_EQ(ingamedata.minuteFrames, frames);
}

// The bar grows by 4 per frame while the left button is held (10 frames give 40), stops at 150 and
// drops straight to 0 on release.
TEST_F(FrameDriver, PowerBarGrowsWhileHeldAndDropsOnRelease) {
    ingamedata.inputLeft = true;
    for (int i = 0; i < 10; ++i) updatePowerBar();
    EXPECT_EQ(ingamedata.powerBar, 40);
    for (int i = 0; i < 40; ++i) updatePowerBar();
    EXPECT_EQ(ingamedata.powerBar, 150);
    ingamedata.inputLeft = false;
    updatePowerBar();
    EXPECT_EQ(ingamedata.powerBar, 0);
}
