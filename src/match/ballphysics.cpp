/*
 * Advances the practice ball one frame. The stored state is copied into a TBallState, split into 1
 * or 10 sub-steps, each applying gravity, drag or friction and moving by speed/n, and in 10-step
 * frames checked against the boards, crossbar, posts, nets and goal; the result is written back.
 * The 10-step split is chosen only near each goal mouth or the boards, so contacts are tested only
 * there.
 */
#include "match/ballphysics.h"

#include <cmath>

#include "core/pitch.h"
#include "core/practiceworld.h"
#include "match/matchworld.h"

namespace kf {

TBallPhysics ballPhysics;

void initBallPhysics() {
    // Index 0 serves single-step frames and index 1 the 10-step ones at a tenth of the value, so a
    // frame costs the same: ten sub-steps of 0.00004 friction remove 0.0004, as one step does.
    ballPhysics.rollFriction[0] = 0.0004;
    ballPhysics.rollFriction[1] = 0.00004;
    ballPhysics.gravity[0] = 0.0007;
    ballPhysics.gravity[1] = 0.00007;
    ballPhysics.airDrag[0] = 0.00007;
    ballPhysics.airDrag[1] = 0.000007;
    ballPhysics.bounceKeep = 0.6;
    ballPhysics.bounceSpeedKeep = 0.7;
    ballPhysics.bounceStop = 0.0004;
    ballPhysics.hardBounce = 0.007;
}

int ballStepCount(const TBallState& b, const TPitchGeometry& pitch) {
    const double x = b.pos.x, y = b.pos.y;
    // A ball higher than 0.32 always takes one step.
    if (b.height > 0.32) return 1;
    // Goal mouth: |x| under 0.5 and y from 0.12 inside a goal line to 0.28 beyond it.
    const bool goalMouth = -0.5 < x && x < 0.5 &&
                           ((pitch.goalLinePos - 0.12 < y && y < pitch.goalLinePos + 0.28) ||
                            (pitch.goalLineNeg - 0.28 < y && y < pitch.goalLineNeg + 0.12));
    if (goalMouth) return 10;
    // Boards band: a low ball from 0.38 to 0.58 beyond a goal line, around the boards at 0.48.
    const bool boards = b.height <= 0.125 && std::fabs(x) < boardHalfWidth(pitch) &&
                        ((pitch.goalLinePos + 0.38 < y && y < pitch.goalLinePos + 0.58) ||
                         (pitch.goalLineNeg - 0.58 < y && y < pitch.goalLineNeg - 0.38));
    return boards ? 10 : 1;
}

void ballSubStep(TBallState& b, int n, double cosDir, double sinDir) {
    // climb is the vertical speed; height moves by climb/n per sub-step.
    const int set = n == 10 ? 1 : 0;
    const TBallPhysics& k = ballPhysics;
    if (b.climb != 0) {
        b.climb -= k.gravity[set];
        b.height += b.climb / n;
        if (b.speed > 0) b.speed -= k.airDrag[set];
        if (b.height < 0) {
            b.height = 0;
            // A bounce keeps 0.6 of the climb, reversed; e.g. -0.01 becomes 0.006, under
            // hardBounce 0.007 so speed is kept, and above bounceStop so the ball bounces on.
            b.climb = -b.climb * k.bounceKeep;
            if (b.climb > k.hardBounce) b.speed *= k.bounceSpeedKeep;
            if (b.climb < k.bounceStop) b.climb = 0;
        }
    } else {
        if (b.height <= 0) b.speed -= k.rollFriction[set];
        // A ball in the air with zero climb starts to fall.
        if (b.height > 0) b.climb -= k.gravity[set];
    }
    // Clamped so friction and drag stop the ball rather than reverse it.
    if (b.speed < 0) b.speed = 0;
    if (b.height < 0) b.height = 0;
    // cosDir and sinDir come from the caller, which recomputes them only when a contact turns the
    // ball.
    b.pos.x += cosDir * b.speed / n;
    b.pos.y += sinDir * b.speed / n;
}

namespace {

constexpr double kBoardOffset = 0.48;   // boards stand this far behind each goal line
constexpr double kFrameReach = 0.025;   // contact distance of posts and crossbar

void boardContact(const TPitchGeometry& pitch, TBallState& b) {
    const double r = pitch.ballRadius;
    if (std::fabs(b.pos.x) > boardHalfWidth(pitch)) return;
    const double pos = pitch.goalLinePos + kBoardOffset, neg = pitch.goalLineNeg - kBoardOffset;
    // A ball within a radius of either board is put on its pitch side, its y motion reversed by
    // 360 - dir, and its speed halved.
    if (pos - r < b.pos.y && b.pos.y < pos + r) {
        b.pos.y = pos - r;
    } else if (neg - r < b.pos.y && b.pos.y < neg + r) {
        b.pos.y = neg + r;
    } else {
        return;
    }
    b.dir = 360 - b.dir;
    b.speed /= 2;
}

bool inGoalBox(const TPitchGeometry& pitch, const TBallState& b) {
    const double r = pitch.ballRadius, y = b.pos.y;
    // Gate for the goal-frame tests: below the crossbar plus 0.021, between the posts within
    // reach, and between goal line and net back on the ball's own half.
    if (b.height > pitch.crossbarHeight + 0.021) return false;
    if (b.pos.x < pitch.postNeg - kFrameReach || b.pos.x > pitch.postPos + kFrameReach) return false;
    if (y > 0) return pitch.goalLinePos - r <= y && y <= pitch.netBackPos + r;
    return pitch.netBackNeg - r <= y && y <= pitch.goalLineNeg + r;
}

void crossbarContact(TMatchWorld& world, TBallState& b) {
    const TPitchGeometry& pitch = world.pitch;
    const double lines[2] = {pitch.goalLineNeg, pitch.goalLinePos};
    const double putBack[2] = {pitch.goalLineNeg + kFrameReach, pitch.goalLinePos - kFrameReach};
    for (int i = 0; i < 2; ++i) {
        // Distance in the plane of y and height from the crossbar; a hit mirrors the ball, halves
        // speed, sets it 0.025 inside the pitch and stops the keeper's run.
        if (distance(b.pos.y, b.height, lines[i], pitch.crossbarHeight) < kFrameReach) {
            b.dir = 360 - b.dir;
            b.speed *= 0.5;
            b.pos.y = putBack[i];
            world.state.keeperRunning = 0;
            return;
        }
    }
}

void postContacts(TMatchWorld& world, TBallState& b) {
    const TPitchGeometry& pitch = world.pitch;
    const TVec2 posts[4] = {{pitch.postNeg, pitch.goalLineNeg},
                            {pitch.postPos, pitch.goalLineNeg},
                            {pitch.postNeg, pitch.goalLinePos},
                            {pitch.postPos, pitch.goalLinePos}};
    for (const TVec2& post : posts) {
        if (distance(b.pos, post) < kFrameReach) {
            // The ball leaves radially from the post and is placed 0.026 from it, just beyond
            // kFrameReach, so the same post is not hit again at once.
            b.dir = bearing(post, b.pos);
            b.pos.x = post.x + std::cos(b.dir * degToRad) * 0.026;
            b.pos.y = post.y + std::sin(b.dir * degToRad) * 0.026;
            b.speed /= 2;
            world.state.keeperRunning = 0;
        }
    }
}

bool behindGoalLine(const TPitchGeometry& pitch, const TBallState& b) {
    return b.pos.y < pitch.goalLineNeg - kFrameReach || b.pos.y > pitch.goalLinePos + kFrameReach;
}

void netRoofContact(const TPitchGeometry& pitch, TBallState& b) {
    if (b.height < pitch.crossbarHeight - 0.021 || !behindGoalLine(pitch, b)) return;
    // From above the roof it is kept above and slowed by half; from below it stays under; either
    // way its climb reverses.
    if (b.height > pitch.crossbarHeight) {
        b.height = pitch.crossbarHeight + 0.022;
        b.speed /= 2;
    } else {
        b.height = pitch.crossbarHeight - 0.022;
    }
    b.climb = -b.climb;
}

void backNetContact(const TPitchGeometry& pitch, TBallState& b) {
    const double r = pitch.ballRadius;
    double& y = b.pos.y;
    if (y > 0) {
        if (y < pitch.netBackPos - r) return;
        // From outside the back net it stays outside with its speed; from inside it stays inside
        // and stops; the 0.001 keeps it off the contact band.
        if (y > pitch.netBackPos) {
            y = pitch.netBackPos + r + 0.001;
        } else {
            y = pitch.netBackPos - r - 0.001;
            b.speed = 0;
        }
    } else {
        if (y > pitch.netBackNeg + r) return;
        if (y < pitch.netBackNeg) {
            y = pitch.netBackNeg - r - 0.001;
        } else {
            y = pitch.netBackNeg + r + 0.001;
            b.speed = 0;
        }
    }
}

void sideNetContact(const TPitchGeometry& pitch, TBallState& b) {
    double& x = b.pos.x;
    const bool nearPostLine = x > 0 ? x >= pitch.postPos - kFrameReach : x <= pitch.postNeg + kFrameReach;
    if (!nearPostLine || !behindGoalLine(pitch, b)) return;
    // Behind the goal line near a post line, the ball loses 70% of speed, stays on its side of the
    // post and its x motion is mirrored.
    b.speed *= 0.3;
    if (x > 0) {
        x = x > pitch.postPos ? pitch.postPos + 0.026 : pitch.postPos - 0.026;
    } else {
        x = x < pitch.postNeg ? pitch.postNeg - 0.026 : pitch.postNeg + 0.026;
    }
    // Deliberately not brought back into [0, 360): later tests read it as is.
    b.dir = b.pos.y > 0 ? 180 - b.dir : 540 - b.dir;
}

void goalTest(TMatchWorld& world, const TBallState& b) {
    const TPitchGeometry& pitch = world.pitch;
    TPracticeWorld& w = world.state;
    // Counts only with no reset pending and the ball under the crossbar, between the posts and
    // between goal line and net back; it then starts a 100-frame reset.
    if (w.ballResetFrames != 0 || b.height > pitch.crossbarHeight) return;
    if (b.pos.x < pitch.postNeg || b.pos.x > pitch.postPos) return;
    const double y = b.pos.y;
    const bool inNet = (pitch.goalLinePos <= y && y <= pitch.netBackPos) ||
                       (pitch.netBackNeg <= y && y <= pitch.goalLineNeg);
    if (!inNet) return;
    w.ballResetFrames = 100;
    w.keeperRunning = 0;
}

bool outsidePitch(const TPitchGeometry& pitch, const TVec2& p) {
    // Beyond any side or goal line.
    return p.x > pitch.sideLinePos || p.x < pitch.sideLineNeg || p.y > pitch.goalLinePos ||
           p.y < pitch.goalLineNeg;
}

void storeBall(TPracticeWorld& w, const TBallState& b) {
    w.ballPos = b.pos;
    w.ballDir = b.dir;
    w.ballSpeed = b.speed;
    w.ballHeight = b.height;
    w.ballClimb = b.climb;
}

}  // namespace

TBallState practiceBall(const TPracticeWorld& w) {
    return {w.ballPos, w.ballDir, w.ballSpeed, w.ballHeight, w.ballClimb};
}

void ballContacts(TMatchWorld& world, TBallState& b) {
    const TPitchGeometry& pitch = world.pitch;
    // The boards are tested everywhere; the frame and nets only inside the goal box, and goalTest
    // last so it sees the ball after the nets moved it.
    boardContact(pitch, b);
    if (!inGoalBox(pitch, b)) return;
    crossbarContact(world, b);
    postContacts(world, b);
    netRoofContact(pitch, b);
    backNetContact(pitch, b);
    sideNetContact(pitch, b);
    goalTest(world, b);
}

void ballStep(TMatchWorld& world) {
    TPracticeWorld& w = world.state;
    // A dead ball is not moved.
    if (!w.ballLive) return;
    TBallState b = practiceBall(w);
    const int n = ballStepCount(b, world.pitch);
    double dir = b.dir, c = std::cos(dir * degToRad), s = std::sin(dir * degToRad);
    for (int i = 0; i < n; ++i) {
        if (b.dir != dir) {
            dir = b.dir;
            c = std::cos(dir * degToRad);
            s = std::sin(dir * degToRad);
        }
        ballSubStep(b, n, c, s);
        // Contacts run after every sub-step, but only in 10-step frames.
        if (n == 10) ballContacts(world, b);
    }
    // A ball that stopped outside the pitch with no reset pending goes back to the player's
    // position.
    if (w.ballResetFrames == 0 && b.speed == 0 && outsidePitch(world.pitch, b.pos)) b.pos = w.playerPos;
    storeBall(w, b);
}

}  // namespace kf
