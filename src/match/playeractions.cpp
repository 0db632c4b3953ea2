/*
 * Player side of the practice world: lofted kick, ground pass, slide tackle, jump and header,
 * running and dribbling, each a step on a TMatchWorld. Each step reads the held input flags and
 * the tuning record and writes the player and ball fields of state. Each kick, pass, slide touch
 * and header goes through touchBall, which restarts the keepers' reaction delay and cancels a
 * keeper's run to the line. Kicks and passes also call keeperShotReaction on the new path.
 * loftBall reads kickTables, so initKickTables has to fill them before any lofted kick.
 */
#include "match/playeractions.h"

#include <algorithm>
#include <cmath>

#include "core/practiceworld.h"
#include "core/tuning.h"
#include "core/vec2.h"
#include "match/goalkeeper.h"
#include "match/matchworld.h"

namespace kf {

TKickTables kickTables;

void initKickTables() {
    // Rows are power bands 0 to 4 from kickPowerBand, columns the 12 distance bands; the weakest
    // band never climbs, and the fourth stays flat for the longest three distances.
    kickTables.kickClimb = {{
        {0.036, 0.034, 0.032, 0.030, 0.028, 0.026, 0.024, 0.022, 0.020, 0.018, 0.016, 0.014},
        {0.034, 0.032, 0.030, 0.028, 0.026, 0.024, 0.022, 0.020, 0.018, 0.016, 0.014, 0.012},
        {0.032, 0.030, 0.028, 0.026, 0.024, 0.022, 0.020, 0.018, 0.016, 0.014, 0.012, 0.010},
        {0.026, 0.024, 0.022, 0.020, 0.018, 0.016, 0.014, 0.012, 0.010, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    }};
    // The cut is smallest in column 6 and grows towards both shorter and longer distances.
    kickTables.kickSpeedCut = {{
        {0.032, 0.031, 0.030, 0.029, 0.028, 0.027, 0.026, 0.027, 0.028, 0.029, 0.030, 0.031},
        {0.030, 0.029, 0.028, 0.027, 0.026, 0.025, 0.024, 0.025, 0.026, 0.027, 0.028, 0.029},
        {0.028, 0.027, 0.026, 0.025, 0.024, 0.023, 0.022, 0.023, 0.024, 0.025, 0.026, 0.027},
        {0.022, 0.021, 0.020, 0.019, 0.018, 0.017, 0.016, 0.017, 0.018, 0.019, 0.020, 0.021},
        {0.015, 0.015, 0.015, 0.015, 0.015, 0.015, 0.015, 0.015, 0.015, 0.015, 0.015, 0.015},
    }};
}

int kickDistanceBand(double d) {
    static constexpr double bounds[kDistanceBands - 1] = {0.23, 0.46, 0.69, 0.92, 1.15, 1.38,
                                                          1.61, 1.84, 2.07, 2.3,  2.53};
    // Returns the first band whose bound d does not exceed: d = 0.5 gives band 2 (0.46 < 0.5 <=
    // 0.69); anything past 2.53 gives 11.
    for (int i = 0; i < kDistanceBands - 1; ++i)
        if (d <= bounds[i]) return i;
    return kDistanceBands - 1;
}

int kickPowerBand(double a) {
    // With a = power / 15 + 7, band 0 needs power >= 135; a power of 4 gives a = 7.27 and band 4.
    if (a >= 16) return 0;
    if (a >= 14) return 1;
    if (a >= 12) return 2;
    if (a >= 10) return 3;
    return 4;
}

namespace {

constexpr double kKickReachHeight = 0.2;  // ground pass: highest ball the foot reaches
// The touch cooldown is set only when the ball is this close at the moment of the touch.
constexpr double kCooldownReach = 0.06;   // a touch this close blocks the next one

double ballDistance(const TPracticeWorld& w) { return distance(w.playerPos, w.ballPos); }
double targetDistance(const TPracticeWorld& w) { return distance(w.playerPos, w.target); }
bool ballWithin(const TPracticeWorld& w, double reach) { return ballDistance(w) < reach; }
bool sliding(const TPracticeWorld& w) { return w.slideFrames > 0; }
bool jumping(const TPracticeWorld& w) { return w.jumpFrames > 0; }

// Relative bearing of the target with 180 meaning straight ahead, in [0, 360).
double relativeTargetBearing(const TPracticeWorld& w) {
    // Example: playerDir 90 and targetBearing 120 give 210, a target to one side of straight
    // ahead.
    double rel = std::fmod(w.targetBearing + (180 - w.playerDir), 360.0);
    if (rel < 0) rel += 360;
    return rel;
}

void moveAlongDir(TPracticeWorld& w, double dir, double speed) {
    w.playerPos.x += std::cos(dir * degToRad) * speed;
    w.playerPos.y += std::sin(dir * degToRad) * speed;
}

// Passes and headers get faster in steps of 0.5 target distance: 0 for d <= 0.5 ... 5 for d > 2.5.
int distanceStep(double d) {
    int k = 0;
    for (double bound : {0.5, 1.0, 1.5, 2.0, 2.5})
        if (d > bound) ++k;
    return k;
}

constexpr double kHeaderSpeeds[6] = {0.02, 0.024, 0.028, 0.032, 0.036, 0.04};

}  // namespace

void touchBall(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    // A keeper already waiting reacts sooner, after 20 frames rather than 30.
    w.keeperReactFrames = w.keeperWaitFrames > 0 ? 20 : 30;
    if (ballWithin(w, kCooldownReach)) w.touchCooldown = 25;
    w.keeperRunning = 0;
}

void updateTargetBearing(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    w.targetBearing = bearing(w.playerPos, w.target);
}

void chargePower(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    if (w.holdLeft) w.power = static_cast<std::int16_t>(std::min(w.power + 4, 150));
}

void loftBall(TMatchWorld& world, double d) {
    TPracticeWorld& w = world.state;
    // Example: power 150 gives a = 17, speed 0.085 and band 0; at target distance 1.0 (column 4)
    // the climb is 0.028 and the cut 0.028, leaving speed 0.057.
    const double a = w.power / 15.0 + 7;
    const int band = kickPowerBand(a);
    const int column = kickDistanceBand(d);
    w.ballSpeed = a / 200;
    w.ballClimb = kickTables.kickClimb[band][column];
    w.ballSpeed -= kickTables.kickSpeedCut[band][column];
    w.ballDir = w.targetBearing;
    touchBall(world);
    keeperShotReaction(world);
}

void loftedKick(TMatchWorld& world) {
    const TPracticeWorld& w = world.state;
    const TPracticeTuning& tuning = world.tuning;
    if (!w.ballLive || w.stage == 3 || w.stage == 5 || keeperHoldsBall(world)) return;
    // The kick fires once left is released with power stored; holding left only charges.
    if (w.holdLeft || w.power == 0 || w.touchCooldown > 0 || sliding(w) || jumping(w)) return;
    if (w.ballHeight > tuning.kickMaxHeight[kPracticeLevel] || !ballWithin(w, tuning.kickReach)) return;
    loftBall(world, targetDistance(w));
}

void groundPass(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    const TPracticeTuning& tuning = world.tuning;
    // Stages 2, 4 and 7 block the pass, as stages 3 and 5 block the lofted kick.
    if (!w.ballLive || w.stage == 2 || w.stage == 4 || w.stage == 7 || keeperHoldsBall(world)) return;
    if (!w.holdRight || w.touchCooldown > 0 || sliding(w) || jumping(w)) return;
    if (w.ballHeight > kKickReachHeight || !ballWithin(w, tuning.kickReach)) return;
    // Unlike the kick, this fires while right is held. The speed comes from the tuning table by
    // distance step, and a ball off the ground (up to 0.2) keeps 75% of it.
    w.ballSpeed = tuning.groundPassSpeed[distanceStep(targetDistance(w))];
    w.ballClimb = 0;
    w.ballDir = w.targetBearing;
    if (w.ballHeight > 0) w.ballSpeed *= 0.75;
    touchBall(world);
    keeperShotReaction(world);
}

bool slideAllowed(int stage) { return stage == 0 || stage == 6; }

void slideTackle(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    const TPracticeTuning& tuning = world.tuning;
    // Slides exist only in stages 0 and 6.
    if (!slideAllowed(w.stage)) return;
    if (w.slideFrames == 0 && w.jumpFrames == 0 && w.holdTackle) {
        w.slideFrames = 80;
        w.playerDir = w.targetBearing;
        w.playerSpeed += tuning.slideBoost[kPracticeLevel];
    }
    if (w.ballHeight < 0.1 && !keeperHoldsBall(world) && w.jumpFrames == 0 && sliding(w) &&
        w.touchCooldown == 0 && ballWithin(w, tuning.slideReach[kPracticeLevel])) {
        // The touched ball takes the slide's heading at the player's speed plus 0.01.
        w.ballSpeed = w.playerSpeed + 0.01;
        w.ballDir = w.playerDir;
        touchBall(world);
    }
    if (sliding(w)) {
        // The slide moves the player itself, decaying speed by 0.0005 a frame, so runPlayer skips
        // its own move while sliding.
        w.playerSpeed = std::max(0.0, w.playerSpeed - 0.0005);
        w.playerTurn = 0;
        moveAlongDir(w, w.playerDir, w.playerSpeed);
        --w.slideFrames;
    }
}

void jumpAndHeader(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    const TPracticeTuning& tuning = world.tuning;
    // A jump cannot start during a slide, and it fixes the heading on the target for its 50
    // frames.
    if (w.slideFrames == 0 && w.holdJump && w.jumpFrames == 0) {
        w.jumpFrames = 50;
        w.playerDir = w.targetBearing;
    }
    // Headers need the ball between 0.05 and 1.5 times the kick height limit; the speed comes from
    // kHeaderSpeeds by target distance step.
    if (!keeperHoldsBall(world) && w.ballHeight >= 0.05 && jumping(w) && w.touchCooldown == 0 &&
        w.ballHeight < 1.5 * tuning.kickMaxHeight[kPracticeLevel] && ballWithin(w, tuning.headerReach)) {
        w.ballSpeed = kHeaderSpeeds[distanceStep(targetDistance(w))];
        w.ballClimb = 0;
        w.ballDir = w.targetBearing;
        touchBall(world);
    }
    if (jumping(w)) {
        w.playerSpeed = std::max(0.0, w.playerSpeed - 0.00025);
        if (w.playerSpeed > 0) {
            w.playerTurn = 0;
            moveAlongDir(w, w.playerDir, w.playerSpeed);
        }
        --w.jumpFrames;
    }
}

namespace {

double runAcceleration(double d) {
    // Within 0.14 of the target there is no acceleration, and accelerateAndTurn brakes by 0.0015
    // instead.
    if (d <= 0.14) return 0;
    if (d <= 0.19) return 0.0004;
    if (d <= 0.24) return 0.0006;
    return 0.001;
}

// Arrival braking: the nearer the target, the lower the top speed.
void brakeForArrival(TPracticeWorld& w, double d) {
    static constexpr struct { double below, cap; } caps[] = {
        {0.1, 0.004}, {0.18, 0.006}, {0.26, 0.008}, {0.34, 0.01}, {0.42, 0.012}, {0.5, 0.014}, {0.58, 0.016},
    };
    // The first band that d falls below sets the cap: d = 0.3 caps speed at 0.01, and beyond 0.58
    // there is no cap.
    for (const auto& c : caps) {
        if (d < c.below) {
            w.playerSpeed = std::min(w.playerSpeed, c.cap);
            return;
        }
    }
}

void turnTowardsTarget(TPracticeWorld& w, const TPracticeTuning& tuning) {
    const double step = tuning.turnStep;
    const double rel = relativeTargetBearing(w);
    // Outside 67 to 293 the target lies more than 113 degrees off the heading.
    if (rel < 67 || rel > 293) {
        w.playerSpeed -= 0.003;  // target far behind: brake instead of turning
        return;
    }
    if (180 - step <= rel && rel <= 180 + step) {
        w.playerDir = w.targetBearing;
        w.playerTurn = 0;
    } else if (rel < 180 - step) {
        w.playerDir -= step;
        w.playerTurn = -6;
    } else {
        w.playerDir += step;
        w.playerTurn = 6;
    }
    if (w.playerDir > 360) w.playerDir -= 360;
    if (w.playerDir < 0) w.playerDir += 360;
}

// The order sets the result: acceleration first, then the arrival cap, the level's run speed cap,
// and finally no negative speed.
void accelerateAndTurn(TPracticeWorld& w, const TPracticeTuning& tuning) {
    const double d = distance(w.target, w.playerPos);
    const double acc = runAcceleration(d);
    if (acc > 0) {
        w.playerSpeed += acc;
        turnTowardsTarget(w, tuning);
    } else {
        w.playerSpeed -= 0.0015;
    }
    brakeForArrival(w, d);
    w.playerSpeed = std::min(w.playerSpeed, tuning.runSpeed[kPracticeLevel]);
    if (w.playerSpeed <= 0) w.playerSpeed = 0;
}

bool playerFrozenByStage(int stage) { return (stage >= 2 && stage <= 5) || stage == 7; }

}  // namespace

void runPlayer(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    if (w.stageDone) return;
    // Holding any action key freezes the speed where it is instead of accelerating or braking.
    if (!sliding(w) && !jumping(w) && !w.holdLeft && !w.holdRight && !w.holdTackle)
        accelerateAndTurn(w, world.tuning);
    if (playerFrozenByStage(w.stage)) w.playerSpeed = 0;
    if (!sliding(w) && !jumping(w)) {
        moveAlongDir(w, w.playerDir, w.playerSpeed);
        // A stopped player turns straight to the target, so the next run starts facing it.
        if (w.playerSpeed <= 0) w.playerDir = w.targetBearing;
    }
    // Keeps the player inside a 5.7 by 8.0 half-extent box.
    w.playerPos.x = std::clamp(w.playerPos.x, -5.7, 5.7);
    w.playerPos.y = std::clamp(w.playerPos.y, -8.0, 8.0);
}

void dribble(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    const TPracticeTuning& tuning = world.tuning;
    if (!w.ballLive || w.ballHeight > 0.15 || keeperHoldsBall(world) || sliding(w) || jumping(w)) return;
    if (w.touchCooldown > 0 || !ballWithin(w, tuning.trapReach)) return;
    // Example: speed 0.01 puts the ball 0.0325 ahead along the player's heading, and the player is
    // held 0.002 under run speed. This step does not go through touchBall, so no touch cooldown
    // starts.
    w.ballPos = w.playerPos;
    w.ballSpeed = w.playerSpeed;
    w.ballDir = w.playerDir;
    w.playerSpeed = std::min(w.playerSpeed, tuning.runSpeed[kPracticeLevel] - 0.002);
    w.ballPos.x += std::cos(w.ballDir * degToRad) * w.ballSpeed * 3.25;
    w.ballPos.y += std::sin(w.ballDir * degToRad) * w.ballSpeed * 3.25;
    w.keeperRunning = 0;
}

std::uint8_t motionState(const TMatchWorld& world) {
    const TPracticeWorld& w = world.state;
    if (sliding(w)) return 2;
    // 2 while sliding, 4 or 5 while jumping by the target's side, 1 running, 0 standing.
    if (jumping(w)) return relativeTargetBearing(w) > 180 ? 4 : 5;
    return w.playerSpeed > 0 ? 1 : 0;
}

}  // namespace kf
