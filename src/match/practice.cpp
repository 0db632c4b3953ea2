/*
 * Runs one frame of free practice or the tutorial on a TMatchWorld. Each frame copies the held
 * input from world.shown into world.state, runs the tutorial check, the player's actions, the
 * keepers, the ball and the timers in a fixed order, then writes the results back into world.shown
 * for display. The R and C keys recall the ball or set up a corner. beginPractice resets the
 * displayed record and applies a stage. initSimulation fills the tables every world shares.
 */
#include "match/practice.h"

#include <cmath>

#include "core/ingamedata.h"
#include "core/pitch.h"
#include "core/practiceworld.h"
#include "core/random.h"
#include "core/tuning.h"
#include "match/animtriggers.h"
#include "match/ballphysics.h"
#include "match/goalkeeper.h"
#include "match/matchworld.h"
#include "match/playeractions.h"
#include "match/tutorial.h"

namespace kf {

namespace {

// Each counter stops at zero. A pending ball reset returns the ball to the player only on the
// frame its count reaches zero. Keepers are indexed 1 and 2.
void countDownTimers(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    if (w.touchCooldown > 0) --w.touchCooldown;
    if (w.ballResetFrames > 0 && --w.ballResetFrames == 0) returnBallToPlayer(world);
    for (int k = 1; k <= 2; ++k)
        if (w.keeperCooldown[k] > 0) --w.keeperCooldown[k];
}

void handOver(TMatchWorld& world) {
    const TPracticeWorld& w = world.state;
    TIngamedata& g = world.shown;
    // The player's state goes into team 1, slot 1 of the displayed record. The motion state is
    // written before playerAnimTriggers runs, so the triggers see this frame's values.
    g.playerPos(1, 1) = w.playerPos;
    g.playerSpeed(1, 1) = w.playerSpeed;
    g.playerDir(1, 1) = w.playerDir;
    g.playerTurn(1, 1) = w.playerTurn;
    g.ballPos = w.ballPos;
    g.ballDir = w.ballDir;
    g.ballSpeed = w.ballSpeed;
    g.ballHeight = w.ballHeight;
    g.playerMotion(1, 1) = motionState(world);
    playerAnimTriggers(g, 1, 1);
    // Cleared every frame: in practice no keeper is shown holding the ball.
    g.keeperWithBall = 0;
    for (int k = 1; k <= 2; ++k) {
        g.keeperPos[k] = w.keeperPos[k];
        g.keeperDir[k] = w.keeperDir[k];
        g.keeperSpeed[k] = w.keeperSpeed[k];
        g.keeperAction[k] = w.keeperAction[k];
        keeperAnimTriggers(g, k);
    }
}

void clearKeeperStates(TPracticeWorld& w) {
    for (int k = 1; k <= 2; ++k) {
        w.keeperAction[k] = 0;
        w.keeperDiveFrames[k] = 0;
        w.keeperCatch[k] = 0;
        w.keeperPickup[k] = 0;
        w.keeperCooldown[k] = 0;
    }
}

// The ball's direction is kept; it goes back to the player's feet at rest. Any pending timed reset
// is cancelled so it cannot fire later.
void recallBall(TPracticeWorld& w) {
    w.ballResetFrames = 0;
    w.ballPos = w.playerPos;
    w.ballSpeed = 0;
    w.ballHeight = 0;
    w.ballClimb = 0;
    clearKeeperStates(w);
}

// Each call swaps the side line: the first call uses the negative side, the next the positive one.
// The corner is on the goal line of the half the player stands in. The keepers stand 0.07 inside
// their lines and wait 120 frames.
void callCorner(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    const TPitchGeometry& pitch = world.pitch;
    w.ballResetFrames = 0;
    w.keeperWaitFrames = 120;
    clearKeeperStates(w);
    w.keeperPos[1] = {0, pitch.goalLineNeg + 0.07};
    w.keeperPos[2] = {0, pitch.goalLinePos - 0.07};

    if (!w.cornerSide) {
        w.ballPos.x = pitch.sideLineNeg + 0.05;
        w.cornerSide = true;
    } else {
        w.ballPos.x = pitch.sideLinePos - 0.05;
        w.cornerSide = false;
    }
    w.ballPos.y = w.playerPos.y < 0 ? pitch.goalLineNeg + 0.05 : pitch.goalLinePos - 0.05;

    w.power = 150;
    w.ballHeight = 0;
    // The loft distance is (randomInt(90) + 1) / 100, so a draw of 44 gives 0.45.
    loftBall(world, (randomInt(90) + 1) / 100.0);

    // A cross along the goal line into the pitch.
    const int s = randomInt(10);
    const bool left = w.ballPos.x < 0, low = w.ballPos.y < 0;
    // With s = 4 the four corners give 7, 173, 353 and 187: each is a few degrees off the goal
    // line, pointing into the pitch.
    if (left && low) w.ballDir = 3 + s;
    else if (!left && low) w.ballDir = 177 - s;
    else if (left && !low) w.ballDir = 357 - s;
    else w.ballDir = 183 + s;
}

}  // namespace

// Moves only the position; speed, height and climb are left as they are.
void returnBallToPlayer(TMatchWorld& world) { world.state.ballPos = world.state.playerPos; }

bool ballAtRest(const TMatchWorld& world) { return world.state.ballSpeed <= 0 && world.state.ballClimb == 0; }

// Input is taken first, so every action this frame sees the same held buttons. The kicks run
// before keeperStep and ballStep, so a new kick moves on the same frame. The charge is cleared
// only after every action has run.
void practiceStep(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    const TIngamedata& input = world.shown;
    w.target = input.mouseTarget;
    w.holdLeft = input.inputLeft;
    w.holdRight = input.inputRight;
    w.holdTackle = input.inputTackle;
    w.holdJump = input.inputJump;
    tutorialCheck(world);
    updateTargetBearing(world);
    chargePower(world);
    loftedKick(world);
    groundPass(world);
    keeperStep(world);
    ballStep(world);
    slideTackle(world);
    jumpAndHeader(world);
    runPlayer(world);
    dribble(world);
    countDownTimers(world);
    if (!w.holdLeft) w.power = 0;
    handOver(world);
}

void practiceKey(TMatchWorld& world, int key) {
    if (!world.shown.practice) return;
    // Virtual-key codes: letters are upper case ('r' and 'c' are F3 and numpad 3).
    if (key == 'R') recallBall(world.state);
    else if (key == 'C') callCorner(world);
}

// The whole displayed record is reset before the stage is set. For stage 0 setStage only marks the
// ball live, so the keepers are moved here, and only their y is set.
void beginPractice(TMatchWorld& world, int stage, std::string_view username) {
    TIngamedata& g = world.shown;
    g = TIngamedata{};
    g.teamSize = 1;
    g.practice = true;
    g.phase = kPlaying;
    g.playerName(1, 1) = username;  // cut to the slot's 15 characters
    world.state.stageDone = false;
    setStage(world, stage);
    if (stage == 0) {
        world.state.keeperPos[1].y = world.pitch.goalLineNeg;
        world.state.keeperPos[2].y = world.pitch.goalLinePos;
    }
}

// Tuning is filled first, then ball physics, then the kick tables.
void initSimulation() {
    initPracticeTuning();
    initBallPhysics();
    initKickTables();
}

}  // namespace kf
