/*
 * Drives the two computer goalkeepers of a TMatchWorld, keepers 1 and 2, one frame at a time.
 * keeperStep runs counter upkeep, the run to the goal line armed by keeperShotReaction, the save
 * decision, any dive in progress, positioning and the pick-up, in that order, all reading and
 * writing the shared TPracticeWorld. Both the save decision and the shot reaction rely on
 * forecastShot, which runs a copy of the ball forward with ballSubStep and no contacts into
 * world.forecast. Dive, catch, pick-up and cooldown counters decide which of these steps may act
 * in a given frame.
 */
#include "match/goalkeeper.h"

#include <algorithm>
#include <cmath>

#include "core/pitch.h"
#include "core/practiceworld.h"
#include "core/random.h"
#include "match/matchworld.h"

namespace kf {

namespace {

constexpr double kKeeperAccel = 0.0012;
constexpr double kKeeperTopSpeed = 0.02;
// Closer than this to a run or position target counts as arrived, and the keeper is snapped onto
// the target.
constexpr double kArrived = 0.018;
// A forecast that never ends (it always does: every frame costs the ball
// speed) is cut off after this many frames rather than hanging the game.
constexpr int kForecastFrameLimit = 20000;

bool diving(const TPracticeWorld& w, int k) { return w.keeperDiveFrames[k] > 0; }
bool anyoneDiving(const TPracticeWorld& w) { return diving(w, 1) || diving(w, 2); }
double ballToKeeper(const TPracticeWorld& w, int k) { return distance(w.ballPos, w.keeperPos[k]); }
// Strictly past either goal line; a ball exactly on a line is still in play.
bool beyondGoalLine(const TPitchGeometry& pitch, const TVec2& p) {
    return p.y < pitch.goalLineNeg || p.y > pitch.goalLinePos;
}
// Keeper 1 defends the goal at -y (balls travelling with a direction >= 180).
bool ballTowardsGoal(const TPracticeWorld& w, int k) { return k == 1 ? w.ballDir >= 180 : w.ballDir <= 180; }

void moveKeeper(TPracticeWorld& w, int k) {
    w.keeperPos[k].x += std::cos(w.keeperDir[k] * degToRad) * w.keeperSpeed[k];
    w.keeperPos[k].y += std::sin(w.keeperDir[k] * degToRad) * w.keeperSpeed[k];
}

// Speed rises by kKeeperAccel per call up to kKeeperTopSpeed (capped on the 17th call from rest),
// and the heading is re-aimed at the target every call.
void runKeeperTowards(TPracticeWorld& w, int k, const TVec2& to) {
    w.keeperSpeed[k] = std::min(w.keeperSpeed[k] + kKeeperAccel, kKeeperTopSpeed);
    w.keeperDir[k] = bearing(w.keeperPos[k], to);
    moveKeeper(w, k);
    w.keeperAction[k] = kaRunning;
}

// While the ball is being reset, every keeper not mid-dive is set back to standing; the reaction
// and wait counters count down and stop at 0.
void upkeep(TPracticeWorld& w) {
    if (w.ballResetFrames > 0)
        for (int k = 1; k <= 2; ++k)
            if (!diving(w, k)) w.keeperAction[k] = kaStanding;
    if (w.keeperReactFrames > 0) --w.keeperReactFrames;
    if (w.keeperWaitFrames > 0) --w.keeperWaitFrames;
}

// Acts only for the keeper named by keeperRunning, and only while the ball is within 1.0 of him.
// On arrival he is snapped onto the spot, stopped and turned to face the ball. keeperRunning stays
// set here; pickUp, touchBall and dribble clear it.
void runToGoalLine(TPracticeWorld& w) {
    const int k = w.keeperRunning;
    if (k != 1 && k != 2) return;
    if (ballToKeeper(w, k) > 1.0) return;
    if (distance(w.keeperPos[k], w.keeperRunTo) > kArrived) {
        runKeeperTowards(w, k, w.keeperRunTo);
    } else {
        w.keeperDir[k] = bearing(w.keeperPos[k], w.ballPos);
        w.keeperSpeed[k] = 0;
        w.keeperAction[k] = kaStanding;
        w.keeperPos[k] = w.keeperRunTo;
    }
}

// --- save decision -------------------------------------------------------

bool tooSlowToSave(const TPracticeWorld& w) { return w.keeperWaitFrames == 0 && w.ballSpeed < 0.03; }

// Tries a save at the keeper's own position before any dive. Reach is 0.7 for balls faster than
// 0.05, else 0.35, and the distance test is skipped while keeperWaitFrames runs. A high ball
// starts the 52-frame high save; otherwise an 85-frame block towards the side of the forecast
// keeper-line point. Returns false when nothing started, so saveDecision falls back to dive.
bool saveAtKeeper(TMatchWorld& world, int k, bool high) {
    TPracticeWorld& w = world.state;
    if (tooSlowToSave(w)) return false;
    const double reach = w.ballSpeed > 0.05 ? 0.7 : 0.35;
    if (w.keeperWaitFrames == 0 && ballToKeeper(w, k) > reach) return false;
    if (high) {
        w.keeperAction[k] = kaHighAtKeeper;
        w.keeperDiveFrames[k] = 52;
    } else {
        const bool towardsPlusX = world.forecast.keeperLine.x >= w.keeperPos[k].x;
        // Right is +x for keeper 1 (facing +y) and -x for keeper 2.
        const bool right = towardsPlusX == (k == 1);
        w.keeperAction[k] = right ? kaBlockRight : kaBlockLeft;
        w.keeperDir[k] = towardsPlusX ? 0 : 180;
        w.keeperDiveFrames[k] = 85;
    }
    w.keeperSpeed[k] = 0;
    return true;
}

// The dive reach, 0.25, is far smaller than saveAtKeeper's. A ball above 0.133 gives a high dive.
// The keeper faces 0 or 180 degrees and slides at 0.02 for 100 frames, slowed later by
// diveInProgress.
bool dive(TMatchWorld& world, int k) {
    TPracticeWorld& w = world.state;
    if (tooSlowToSave(w)) return false;
    if (w.keeperWaitFrames == 0 && ballToKeeper(w, k) > 0.25) return false;
    const bool high = w.ballHeight > 0.133;
    const bool towardsPlusX = !(world.forecast.keeperLine.x < w.keeperPos[k].x);
    const bool right = towardsPlusX == (k == 1);
    w.keeperDir[k] = towardsPlusX ? 0 : 180;
    if (right) {
        w.keeperAction[k] = high ? kaHighDiveRight : kaLowDiveRight;
    } else {
        w.keeperAction[k] = high ? kaHighDiveLeft : kaLowDiveLeft;
    }
    w.keeperSpeed[k] = 0.02;
    w.keeperDiveFrames[k] = 100;
    return true;
}

// Nothing is decided while the reaction delay runs, a keeper runs to the line or anyone dives. The
// keeper is chosen by the ball's half (y > 0 means keeper 2), and the ball must head towards his
// goal.
void saveDecision(TMatchWorld& world) {
    const TPracticeWorld& w = world.state;
    if (w.keeperReactFrames != 0 || w.keeperRunning != 0 || anyoneDiving(w)) return;
    const int k = w.ballPos.y > 0 ? 2 : 1;
    if (!ballTowardsGoal(w, k)) return;
    forecastShot(world);
    const TShotForecast& f = world.forecast;
    // keeperLine.y == 0 is read as "the path never passed a keeper". The forecast must also end
    // within 0.65 of the centre across, and no higher than 0.04 above the crossbar.
    if (f.keeperLine.y == 0 || f.pos.x < -0.65 || f.pos.x > 0.65) return;
    if (f.height > world.pitch.crossbarHeight + 0.04) return;
    // The high/low choice uses the ball's present height (0.2), not the forecast height.
    if (f.nearKeeper && saveAtKeeper(world, k, w.ballHeight > 0.2)) return;
    dive(world, k);
}

// --- dive in progress ----------------------------------------------------

bool isDive(int action) {
    return action == kaLowDiveRight || action == kaLowDiveLeft || action == kaHighDiveRight ||
           action == kaHighDiveLeft;
}

// Sends the ball off at a random offset r from a fixed angle on the side the keeper faces;
// keeperDir < 90 works as the side test because dives set it to 0 or 180. Example: keeper 1 facing
// 0 with r = 30 gives -7.5, wrapped to 352.5.
void parry(TPracticeWorld& w, int k) {
    const int r = randomInt(45);
    const bool towardsPlusX = w.keeperDir[k] < 90;
    double dir;
    if (k == 1) {
        dir = towardsPlusX ? 22.5 - r : 157.5 + r;
    } else {
        dir = towardsPlusX ? 337.5 + r : 202.5 - r;
    }
    if (dir < 0) dir += 360;
    if (dir > 360) dir -= 360;
    w.ballDir = dir;
    w.keeperCooldown[k] = 25;
}

// Turns the action into its catching variant; returns whether the catch applies.
bool catchBall(TPracticeWorld& w, int k) {
    // a is a reference, so each test sees the earlier rewrites: a high dive right becomes
    // kaDiveRightCaught and then gains 90 frames at the next test, while kaHighAtKeeper becomes
    // kaHighCaught with no extension.
    std::uint8_t& a = w.keeperAction[k];
    bool caught = false;
    if (w.ballSpeed <= 0.025) {
        if (a == kaHighAtKeeper) a = kaHighCaught;
        if (a == kaLowDiveRight || a == kaHighDiveRight) a = kaDiveRightCaught;
        if (a == kaLowDiveLeft || a == kaHighDiveLeft) a = kaDiveLeftCaught;
        if (a == kaDiveRightCaught || a == kaDiveLeftCaught) w.keeperDiveFrames[k] += 90;
        caught = true;
    }
    // A block always ends with the ball in the hands, whatever its speed; the
    // block keeps its own 85 frames (the extension above is tested before the
    // block turns into its caught code).
    if (a == kaBlockRight) { a = kaBlockRightCaught; caught = true; }
    if (a == kaBlockLeft) { a = kaBlockLeftCaught; caught = true; }
    // keeperCatch makes diveInProgress pin the ball to the keeper for up to 100 frames; the
    // cooldown blocks another contact or pick-up meanwhile.
    if (caught) {
        w.keeperCatch[k] = 100;
        w.keeperCooldown[k] = 25;
    }
    return caught;
}

// Contact needs the ball within 0.103, not being reset, no higher than 0.04 above the crossbar,
// heading for this keeper's goal, and no cooldown or catch running. The speed is halved first. A
// 0.06 ball becomes 0.03 and a diving keeper parries it. A 0.04 ball becomes 0.02 and is caught. A
// block catches at any speed.
void diveContact(TMatchWorld& world, int k) {
    TPracticeWorld& w = world.state;
    if (w.ballResetFrames > 0 || ballToKeeper(w, k) >= 0.103) return;
    if (w.ballHeight > world.pitch.crossbarHeight + 0.04 || !ballTowardsGoal(w, k)) return;
    if (w.keeperCooldown[k] > 0 || w.keeperCatch[k] != 0) return;
    w.ballSpeed *= 0.5;
    if (w.ballSpeed > 0.025 && isDive(w.keeperAction[k])) {
        parry(w, k);
        return;
    }
    if (catchBall(w, k)) return;
    if (w.ballSpeed > 0.025 && w.keeperAction[k] == kaHighAtKeeper) {
        w.ballClimb = 0.02;  // punched up and away
        w.keeperCooldown[k] = 25;
    }
}

// Only one keeper is handled per frame, keeper 2 first when both dive. Speed decays by 0.0005 a
// frame to 0. On the frame the dive count reaches 0 the catch is released and the keeper no longer
// moves.
void diveInProgress(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    const int k = diving(w, 2) ? 2 : (diving(w, 1) ? 1 : 0);
    if (k == 0) return;
    w.keeperSpeed[k] = std::max(0.0, w.keeperSpeed[k] - 0.0005);
    if (w.keeperCatch[k] > 0) {
        w.ballSpeed = 0;
        w.ballPos = w.keeperPos[k];
    }
    if (--w.keeperDiveFrames[k] == 0) {
        w.keeperCatch[k] = 0;
        return;
    }
    moveKeeper(w, k);
    diveContact(world, k);
}

// --- positioning ---------------------------------------------------------

bool looseBallInBox(const TMatchWorld& world, int k) {
    const TPracticeWorld& w = world.state;
    const TPitchGeometry& pitch = world.pitch;
    const TVec2& b = w.ballPos;
    // A loose ball means nearly stopped (below 0.01), with no wait running and still inside the
    // goal lines. It must also be inside the box sides, past the box line on this keeper's side,
    // and closer to him than to the player.
    if (w.ballSpeed >= 0.01 || w.keeperWaitFrames != 0 || beyondGoalLine(pitch, b)) return false;
    if (!(pitch.boxSideNeg < b.x && b.x < pitch.boxSidePos)) return false;
    const bool inArea = k == 1 ? b.y < pitch.boxLineNeg : b.y > pitch.boxLinePos;
    return inArea && ballToKeeper(w, k) < distance(w.playerPos, b);
}

bool ballNearGoalMouth(const TMatchWorld& world, int k) {
    const TPracticeWorld& w = world.state;
    const TPitchGeometry& pitch = world.pitch;
    const TVec2& b = w.ballPos;
    // Within 0.8 of the centre across and within 0.82 of this keeper's goal line, at below 0.2
    // speed.
    if (w.ballSpeed >= 0.2 || w.keeperWaitFrames != 0 || beyondGoalLine(pitch, b)) return false;
    if (!(-0.8 < b.x && b.x < 0.8)) return false;
    return k == 1 ? b.y < pitch.goalLineNeg + 0.82 : b.y > pitch.goalLinePos - 0.82;
}

// Places the keeper on a curve round his goal centre, 0.3 across and 0.2 deep, along the bearing
// from the goal centre to the ball. A bearing of 90 degrees gives (0, g.y + 0.2). During a wait he
// stays central, and the spot is kept 0.01 inside the goal line of the ball's half.
TVec2 positionSpot(const TMatchWorld& world, int k) {
    const TPracticeWorld& w = world.state;
    const TPitchGeometry& pitch = world.pitch;
    const TVec2 g{0, k == 1 ? pitch.goalLineNeg : pitch.goalLinePos};
    const double a = bearing(g, w.ballPos) * degToRad;
    TVec2 spot{0.3 * std::cos(a), g.y + 0.2 * std::sin(a)};
    if (w.keeperWaitFrames > 0) spot.x = 0;
    if (w.ballPos.y > 0) spot.y = std::min(spot.y, pitch.goalLinePos - 0.01);
    if (w.ballPos.y < 0) spot.y = std::max(spot.y, pitch.goalLineNeg + 0.01);
    return spot;
}

// rel is 180 when the step goes along the keeper's facing, giving kaStepForward, and 0 when it
// goes straight back. The quarters between are the two side-steps.
std::uint8_t stepAction(double rel) {
    if (rel < 45 || rel >= 315) return kaStepBackward;
    if (rel < 135) return kaSideStepA;
    if (rel < 225) return kaStepForward;
    return kaSideStepB;
}

void takePosition(TMatchWorld& world, int k) {
    TPracticeWorld& w = world.state;
    const TVec2 spot = positionSpot(world, k);
    const double left = distance(w.keeperPos[k], spot);
    // Beyond kArrived the keeper runs. Otherwise he is snapped onto the spot, faces the ball and
    // keeps the small remaining distance as his speed, and the step animation comes from the step
    // direction relative to his facing.
    if (left >= kArrived) {
        runKeeperTowards(w, k, spot);
        return;
    }
    const double stepDir = bearing(w.keeperPos[k], spot);
    w.keeperDir[k] = bearing(w.keeperPos[k], w.ballPos);
    w.keeperSpeed[k] = left;
    w.keeperPos[k] = spot;
    double rel = std::fmod(stepDir + 180 - w.keeperDir[k], 360.0);
    if (rel < 0) rel += 360;
    w.keeperAction[k] = stepAction(rel);
}

void positioning(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    // Skipped during a run to the line, a ball reset, any dive, or while a keeper holds the ball;
    // otherwise each keeper independently charges a loose ball or takes position.
    if (w.keeperRunning != 0 || w.ballResetFrames != 0 || anyoneDiving(w) || keeperHoldsBall(world)) return;
    for (int k = 1; k <= 2; ++k) {
        if (looseBallInBox(world, k) || ballNearGoalMouth(world, k)) {
            runKeeperTowards(w, k, w.ballPos);
        } else {
            takePosition(world, k);
        }
    }
}

// --- pick-up and hold ----------------------------------------------------

void pickUp(TPracticeWorld& w, int k) {
    w.keeperSpeed[k] = 0;
    w.ballSpeed = 0;
    w.keeperPickup[k] = 100;
    w.keeperAction[k] = kaHolding;
    w.keeperRunning = 0;
    w.ballPos.x = w.keeperPos[k].x;
    // The ball is put 0.05 in front of the keeper, towards the field, as he turns to face it.
    w.ballPos.y = w.keeperPos[k].y + (k == 1 ? 0.05 : -0.05);
    w.keeperDir[k] = k == 1 ? 90 : 270;
}

void pickUpAndHold(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    // This early return also pauses the hold countdown below during resets and dives.
    if (w.ballResetFrames > 0 || anyoneDiving(w)) return;
    if (!keeperHoldsBall(world) && w.ballHeight < world.pitch.crossbarHeight) {
        for (int k = 1; k <= 2; ++k) {
            // Keeper 1 is tested first and the break lets only one keeper pick up a ball per
            // frame; the pick-up needs the ball below crossbar height, no cooldown and within
            // 0.08.
            if (w.keeperCooldown[k] <= 0 && ballToKeeper(w, k) < 0.08) {
                pickUp(w, k);
                break;
            }
        }
    }
    for (int k = 1; k <= 2; ++k) {
        if (w.keeperPickup[k] == 0) continue;
        if (--w.keeperPickup[k] == 0) w.ballPos = w.playerPos;  // the practice gives the ball back
    }
}

}  // namespace

bool keeperHoldsBall(const TMatchWorld& world) {
    return world.state.keeperPickup[1] != 0 || world.state.keeperPickup[2] != 0;
}

// Overwrites the ball part of world.forecast with a copy of the live ball. It runs whole frames of
// ballStepCount sub-steps without contacts and tests each frame's end point. It stops past a goal
// line, past a side line, once the ball has stopped, or at kForecastFrameLimit.
void forecastShot(TMatchWorld& world) {
    const TPracticeWorld& w = world.state;
    const TPitchGeometry& pitch = world.pitch;
    TShotForecast& f = world.forecast;
    static_cast<TBallState&>(f) = practiceBall(w);
    f.nearKeeper = false;
    f.keeperLine = {};
    bool keeperLineSet = false;
    // Without contacts the direction never changes along the forecast.
    const double c = std::cos(f.dir * degToRad), s = std::sin(f.dir * degToRad);
    for (int frame = 0; frame < kForecastFrameLimit; ++frame) {
        const int n = ballStepCount(f, pitch);
        for (int i = 0; i < n; ++i) ballSubStep(f, n, c, s);
        const bool beyond = beyondGoalLine(pitch, f.pos);
        // Records the first point below keeper 1 or above keeper 2, whichever goal the ball is
        // heading for.
        if (!keeperLineSet && (f.pos.y < w.keeperPos[1].y || f.pos.y > w.keeperPos[2].y)) {
            f.keeperLine = f.pos;
            keeperLineSet = true;
        }
        if (!f.nearKeeper) {
            const int k = f.pos.y > 0 ? 2 : 1;
            // Once true this stays true; the keeper tested follows the half of each frame's end
            // point.
            f.nearKeeper = distance(f.pos, w.keeperPos[k]) < 0.09;
        }
        if (beyond || f.pos.x < pitch.sideLineNeg || f.pos.x > pitch.sideLinePos || f.speed <= 0) break;
    }
}

// The order matters: a dive started by saveDecision moves in the same frame, and positioning then
// stands aside because a dive is running.
void keeperStep(TMatchWorld& world) {
    upkeep(world.state);
    runToGoalLine(world.state);
    saveDecision(world);
    diveInProgress(world);
    positioning(world);
    pickUpAndHold(world);
}

void keeperShotReaction(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    const TPitchGeometry& pitch = world.pitch;
    forecastShot(world);
    const TShotForecast& f = world.forecast;
    // Reacts to a kick taken more than 4 inside both goal lines, or to a forecast that ends slow
    // (below 0.04) and dropping (climb below -0.015). The forecast must also end past a goal line
    // between the posts.
    const bool fromMidfield = pitch.goalLineNeg + 4 < w.ballPos.y && w.ballPos.y < pitch.goalLinePos - 4;
    const bool slowAndDropping = f.speed < 0.04 && f.climb < -0.015;
    if (!fromMidfield && !slowAndDropping) return;
    if (!beyondGoalLine(pitch, f.pos) || !(pitch.postNeg < f.pos.x && f.pos.x < pitch.postPos)) return;
    if (f.pos.y > 0) {
        w.keeperRunning = 2;
        // The target is 0.01 in front of the goal line at the forecast crossing x; runToGoalLine
        // moves him once the ball comes within 1.0.
        w.keeperRunTo = {f.pos.x, pitch.goalLinePos - 0.01};
    } else {
        w.keeperRunning = 1;
        w.keeperRunTo = {f.pos.x, pitch.goalLineNeg + 0.01};
    }
}

}  // namespace kf
