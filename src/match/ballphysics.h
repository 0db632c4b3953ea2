#pragma once
// One frame of ball motion in the practice world: flight under gravity,
// bounces, rolling friction, air drag, and - in the fine zones near the goal
// mouths and the boards - ten sub-steps with the contact checks of boards,
// crossbars, posts and nets and the goal test.

#include "core/vec2.h"

namespace kf {

struct TMatchWorld;
struct TPitchGeometry;
struct TPracticeWorld;

struct TBallPhysics {
    // Index 0: a frame of one step; index 1: each of ten sub-steps.
    double rollFriction[2] = {};
    double gravity[2] = {};
    double airDrag[2] = {};
    double bounceKeep = 0;
    double bounceSpeedKeep = 0;
    double bounceStop = 0;
    double hardBounce = 0;
};

// Filled once at start-up; every world reads the same constants.
extern TBallPhysics ballPhysics;

void initBallPhysics();

// The ball's free state, as the practice world holds it and as the shot
// forecast copies it.
struct TBallState {
    TVec2 pos;
    double dir = 0;
    double speed = 0;
    double height = 0;
    double climb = 0;
};

// A copy of the world's ball.
TBallState practiceBall(const TPracticeWorld& w);

// 1, or 10 in the zones near the goal mouths and the boards of the pitch.
int ballStepCount(const TBallState& b, const TPitchGeometry& pitch);

// One step of flight, bounce and rolling (no contacts); n is the frame's
// step count and selects the constant set. The direction's cosine and sine
// are passed in: the direction changes only at contacts, so callers work
// them out once rather than every sub-step.
void ballSubStep(TBallState& b, int n, double cosDir, double sinDir);

// The ball step of the world (nothing while the ball is not live).
void ballStep(TMatchWorld& world);

// Contact checks of one fine sub-step of the world's ball.
void ballContacts(TMatchWorld& world, TBallState& b);

}  // namespace kf
