#pragma once
// The tutorial: its seven steps' set-up, target areas and checks (run inside
// the practice step), retry and next on the completion screen, the texts of
// the steps and of the completion screen, and the state part of entering free
// practice or the tutorial. Drawing all this is the presentation layer's job.
// The functions without a world act on the client's world (clientWorld()).

#include <string>
#include <string_view>
#include <vector>

#include "core/vec2.h"

namespace kf {

struct TMatchWorld;

constexpr int kFirstTutorialStage = 1;
constexpr int kLastTutorialStage = 7;

// Target area of the tutorial step for stageTarget 1..4; (0, 0) otherwise.
TVec2 tutorialTarget(int stageTarget);

// Prepares the world for a stage (0 is free practice); a stage outside 0..7 is ignored.
void setStage(TMatchWorld& world, int stage);
void setStage(int stage);

// The step's check of one practice frame: targets reached, the wall of the
// last step, the ball returned to the player when it comes to rest.
void tutorialCheck(TMatchWorld& world);

// The completion screen's retry (the same step again) and next.
void tutorialRetry(TMatchWorld& world);
void tutorialNext(TMatchWorld& world);
void tutorialRetry();
void tutorialNext();

// Instruction lines of step 1 .. 7 (Windows-1252 bytes); empty outside.
const std::vector<std::string>& tutorialStepLines(int stage);
// Where step 6's text names the tackle key; the screen shows the key's name there.
inline constexpr std::string_view kTackleKeyMark = "[TackleButton]";
// The completion screen's lines after a step.
std::vector<std::string> tutorialDoneLines(int stage);
// Drawn half-size of the target circle: the test radius of the step.
double tutorialCircleHalfSize(int stage);

// The wall of the last step: five figures at (x, -4.5).
inline constexpr double kWallX[5] = {0, 0.1, 0.2, -0.1, -0.2};
inline constexpr double kWallY = -4.5;

inline constexpr std::string_view kStillLoading = "Still loading models. Please wait a while...";
inline constexpr std::string_view kHintRecall = "Press R to recall ball";
inline constexpr std::string_view kHintCorner = "Press C to call corner";

// The match state of a fresh free practice (stage 0) or tutorial (stage 1):
// the world and its displayed record set up for the user, the tutorial's team
// kit. Textures, plain kits, the window and the chat are the caller's.
void beginLocalMatch(TMatchWorld& world, int stage, std::string_view username);
// The same for the client's world, on the large pitch.
void beginLocalMatch(int stage, std::string_view username);

}  // namespace kf
