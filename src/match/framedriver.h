#pragma once
// One frame of the match window: the practice step or the network step, the
// match clock and power bar, and every drawing step in the order the screen is
// built. The drawing and network work lives in other layers; the driver calls
// it through TFrameSteps so the order stays readable here and testable
// without a window.

#include <functional>

namespace kf {

// The frame's steps in the order matchFrame runs them. Each is a plain
// callable of the layer that owns it; a step left empty does nothing (the
// network steps until a match is online).
struct TFrameSteps {
    using Step = std::function<void()>;
    Step crowdUpkeep;
    Step waitingScreen;
    Step statsScreen;
    Step tutorialDone;
    Step extrapolate;
    Step renderGrass;
    Step renderShadows;
    Step tutorialStep;
    Step renderBall;
    Step renderPlayers;
    Step renderBenches;
    Step renderAdboards;
    Step renderNets;
    Step renderStadium;
    Step renderPowerBar;
    Step renderScoreBoard;
    Step renderRadar;
    Step sendInput;
    Step renderMenu;
    Step renderChat;
    Step renderMessages;
    Step renderCursor;
    Step renderOverlays;
};

// The F9/F10 view toggles (kept with the settings record).
struct TFrameView {
    bool hideChat = false;
    bool hideRadar = false;
};

// The frame, in order; reads ingamedata and practiceWorld.
void matchFrame(const TFrameSteps& steps, const TFrameView& view);

// Every playing frame: the local clock and the displayed power bar.
void advanceMatchClock();
void updatePowerBar();

constexpr unsigned kFramesPerMinute = 500;
constexpr int kLastMinute = 95;

}  // namespace kf
