/*
 * Drives the tutorial's seven steps on world.state. setStage places the player and the ball for a
 * step. tutorialCheck, run each practice frame, counts stageTarget through four target areas and
 * sets stageDone when it passes the fourth. Step 7 instead ends when the ball comes to rest inside
 * the negative goal, past a wall that deflects low balls. Retry and next clear stageDone and apply
 * a step again. The text functions supply the instruction and completion lines.
 */
#include "match/tutorial.h"

#include "core/ingamedata.h"
#include "core/pitch.h"
#include "core/practiceworld.h"
#include "match/matchworld.h"
#include "match/playeractions.h"
#include "match/practice.h"

namespace kf {

namespace {

// Reaching target 4 makes stageTarget 5. The range guard in tutorialCheck then stops all further
// checks.
void nextTarget(TPracticeWorld& w) {
    if (++w.stageTarget >= 5) w.stageDone = true;
}

// The wall of players in front of the goal in the last tutorial step.
void stageSevenWall(TPracticeWorld& w) {
    const TVec2& b = w.ballPos;
    // A low ball in the strip just in front of the wall is put back at y = -4.39, slowed to a
    // third of its speed and mirrored. For example, a direction of 250 leaves at 110.
    if (-0.22 < b.x && b.x < 0.22 && -4.5 < b.y && b.y < -4.4 && w.ballHeight <= 0.22) {
        w.ballPos.y = -4.39;
        w.ballSpeed /= 3;
        w.ballDir = 360 - w.ballDir;
    }
}

bool ballInNegativeGoal(const TMatchWorld& world) {
    const TPracticeWorld& w = world.state;
    const TPitchGeometry& pitch = world.pitch;
    const TVec2& b = w.ballPos;
    // A ball resting on the net's roof lies above the goal, not in it.
    return pitch.postNeg < b.x && b.x < pitch.postPos && pitch.netBackNeg < b.y && b.y < pitch.goalLineNeg &&
           w.ballHeight < pitch.crossbarHeight;
}

// ’ is byte 0x92 of the game's code page.
const std::vector<std::string> kSteps[7] = {
    {"Welcome! This tutorial will guide you through the basic controls of Kickfield.",
     "Moving: Start by using your Mouse cursor to move towards the blue areas you can find on your screen."},
    {"Passing: Now, aim your Mouse Cursor towards the blue areas, and then use the Left Mouse Button to power it up.",
     "The height of the pass is determined by the distance of your Mouse Cursor in relation to your player,",
     "while the power is determined by the Power-bar you can see on the bottom of your screen."},
    {"Do the same exact thing but use your Right Mouse Button instead. This time, the ball won't leave the ground",
     "and the power is determined by the distance of your Mouse Cursor in relation to your player."},
    {"On this step you\x92ll be repeating what you learned about Left Mouse Button passing,",
     "except now you\x92ll have to make sure the ball lands inside the blue areas."},
    {"Good job! Do the same using Right Mouse Button instead."},
    {"Sliding Tackles: Move towards the blue areas and when you\x92re about to reach them,",
     "use Middle Mouse Button or [TackleButton] to perform a Sliding Tackle."},
    {"Shooting:  Shooting controls are the same you learned on the Passing step, except this time you\x92ll want to aim",
     "towards the goal and avoid hitting the players on the wall by figuring out the necessary height to do so."},
};

const std::vector<std::string> kFinalLines = {
    "Congratulations, you\x92ve completed the tutorial! Now, the real challenge starts!",
    "Head towards Free Practice and Public Training servers to improve your skills.",
    "Find yourself a team in order to play Matches.",
    "Playing against human opponents can be tough, but never give up! You\x92ll eventually get good at it ;)",
};

}  // namespace

// The four targets are the corners of a square 4 units wide around the centre spot, visited in
// this order.
TVec2 tutorialTarget(int stageTarget) {
    switch (stageTarget) {
    case 1: return {2, 2};
    case 2: return {-2, 2};
    case 3: return {2, -2};
    case 4: return {-2, -2};
    default: return {};
    }
}

// stageDone is not cleared here; beginPractice, tutorialRetry and tutorialNext clear it before
// calling.
void setStage(TMatchWorld& world, int stage) {
    if (stage < 0 || stage > kLastTutorialStage) return;
    TPracticeWorld& w = world.state;
    w.stage = static_cast<std::uint8_t>(stage);
    if (stage == 0) {
        w.ballLive = true;
        return;
    }
    // The ball is not live in step 1, where the player only walks, or in step 6, where the player
    // only slides. Step 7 starts the player at y = -3.5, a unit ahead of the wall at -4.5.
    w.ballLive = !(stage == 1 || stage == 6);
    w.stageTarget = 1;
    w.playerPos = stage == 7 ? TVec2{0, -3.5} : TVec2{0, 0};
    if (stage >= 2) w.ballPos = {0, 0};
    // A slide carried over from free practice would freeze the player in a
    // step that cannot slide (its countdown only runs where sliding works).
    if (!slideAllowed(stage)) w.slideFrames = 0;
}

void tutorialCheck(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    // Step 7 has no targets: each time the ball stops it either ends the step or goes back to the
    // player. This runs even after the step is done.
    if (w.stage == 7) {
        stageSevenWall(w);
        if (ballAtRest(world)) {
            if (ballInNegativeGoal(world)) w.stageDone = true;
            else returnBallToPlayer(world);
        }
        return;
    }
    // This skips free practice, a finished step, and a target count outside 1..4.
    if (w.stage < 1 || w.stage > 6 || w.stageDone || w.stageTarget < 1 || w.stageTarget > 4) return;
    const TVec2 area = tutorialTarget(w.stageTarget);
    const double toPlayer = distance(w.playerPos, area);
    const double toBall = distance(w.ballPos, area);
    bool reached = false;
    switch (w.stage) {
    // A target at (2, 2) with the player at (2.1, 2.1) is about 0.141 away, which is under 0.2, so
    // it is reached.
    case 1: reached = toPlayer < 0.2; break;
    case 2:
    case 3: reached = toBall < 0.2; break;
    case 4:
    // Steps 4 and 5 need the ball to stop inside the wider circle. In steps 2 and 3, a ball
    // passing through is enough.
    case 5: reached = toBall < 0.4 && ballAtRest(world); break;
    case 6: reached = toPlayer < 0.2 && w.slideFrames > 0; break;
    }
    if (reached) nextTarget(w);
    // This runs whether or not a target was reached, so the next pass starts from the player's
    // feet.
    if (w.stage >= 2 && w.stage <= 5 && ballAtRest(world)) returnBallToPlayer(world);
}

void tutorialRetry(TMatchWorld& world) {
    world.state.stageDone = false;
    setStage(world, world.state.stage);
}

// After step 7, setStage ignores stage 8. The stage stays 7 and only stageDone is cleared.
void tutorialNext(TMatchWorld& world) {
    world.state.stageDone = false;
    setStage(world, world.state.stage + 1);
}

const std::vector<std::string>& tutorialStepLines(int stage) {
    static const std::vector<std::string> none;
    // Outside 1..7 a reference to a static empty list is returned, so the reference stays valid
    // after the call.
    return stage >= 1 && stage <= 7 ? kSteps[stage - 1] : none;
}

std::vector<std::string> tutorialDoneLines(int stage) {
    if (stage == kLastTutorialStage) return kFinalLines;
    // For example, stage 3 gives the single line "Tutorial 3 completed".
    return {"Tutorial " + std::to_string(stage) + " completed"};
}

double tutorialCircleHalfSize(int stage) { return stage == 4 || stage == 5 ? 0.4 : 0.2; }

void beginLocalMatch(TMatchWorld& world, int stage, std::string_view username) {
    beginPractice(world, stage, username);
    if (stage != 0) {
        // The tutorial's own team colours; with plain kits on the player wears red.
        TIngamedata& g = world.shown;
        g.shirtPattern[1] = 0;
        g.shirtColour[1] = {0, 0, 255};
        g.shortsColour[1] = {255, 255, 255};
        g.socksColour[1] = {0, 0, 255};
    }
}

}  // namespace kf
