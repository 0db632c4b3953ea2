/*
 * Runs one frame of the match window from the global ingamedata and practiceWorld. The practice
 * simulation steps first, then the callables in TFrameSteps are invoked in a fixed screen-building
 * order, with the playing-phase work grouped in playingFrame. The phase and toggle tests only
 * choose which steps run, and run skips any step left empty.
 */
#include "match/framedriver.h"

#include <algorithm>

#include "core/ingamedata.h"
#include "core/practiceworld.h"
#include "match/practice.h"

namespace kf {

void advanceMatchClock() {
    if (!ingamedata.clockRunning) return;
    // Pre-increment with a strict test: the counter resets on the frame that would make it
    // kFramesPerMinute + 1, so a minute lasts 501 frames. The minute stops at kLastMinute while
    // frames keep counting.
    if (++ingamedata.minuteFrames > kFramesPerMinute) {
        ingamedata.minuteFrames = 0;
        if (ingamedata.matchMinute < kLastMinute) ++ingamedata.matchMinute;
    }
}

void updatePowerBar() {
    // Grows by 4 a frame while left is held, capped at 150 (38 frames from zero), and drops
    // straight to 0 on release.
    ingamedata.powerBar = ingamedata.inputLeft ? static_cast<std::int16_t>(std::min(ingamedata.powerBar + 4, 150)) : 0;
}

namespace {

void run(const TFrameSteps::Step& step) {
    if (step) step();
}

void playingFrame(const TFrameSteps& s, const TFrameView& view) {
    // Extrapolation and sending input happen only outside practice, where the practice step above
    // already moved the world.
    if (!ingamedata.practice) run(s.extrapolate);
    advanceMatchClock();
    updatePowerBar();
    run(s.renderGrass);
    run(s.renderShadows);
    run(s.tutorialStep);
    run(s.renderBall);
    run(s.renderPlayers);
    run(s.renderBenches);
    run(s.renderAdboards);
    run(s.renderNets);
    run(s.renderStadium);
    run(s.renderPowerBar);
    run(s.renderScoreBoard);
    if (!view.hideRadar) run(s.renderRadar);
    if (!ingamedata.practice) run(s.sendInput);
}

}  // namespace

void matchFrame(const TFrameSteps& s, const TFrameView& view) {
    if (ingamedata.practice) practiceStep();
    run(s.crowdUpkeep);
    if (ingamedata.phase == kWaiting) run(s.waitingScreen);
    if (ingamedata.phase == kFinished) run(s.statsScreen);
    if (practiceWorld.stageDone) run(s.tutorialDone);
    if (ingamedata.phase == kPlaying) playingFrame(s, view);
    if (ingamedata.menuOpen) run(s.renderMenu);
    if (!view.hideChat) run(s.renderChat);
    run(s.renderMessages);
    run(s.renderCursor);
    run(s.renderOverlays);
}

}  // namespace kf
