#pragma once
// Free practice and the tutorial: the order of one practice step, the
// hand-over into the displayed record, the stage set-up and the tutorial
// checks, and the recall (R) and corner (C) keys. Every step acts on the world
// it is given; the functions without a world act on the client's world
// (clientWorld()) and are what the client's layers call.

#include <string_view>

#include "core/vec2.h"

namespace kf {

struct TMatchWorld;

// No horizontal and no vertical speed.
bool ballAtRest(const TMatchWorld& world);

// The ball back at the player's feet.
void returnBallToPlayer(TMatchWorld& world);

// One frame of the world: the input held in world.shown, the step, the hand-over into world.shown.
void practiceStep(TMatchWorld& world);

// R recalls the ball, C calls a corner; only while world.shown runs a practice.
void practiceKey(TMatchWorld& world, int key);

// The state part of entering free practice (stage 0) or the tutorial (stage
// 1) on the world's own pitch: world.shown reset for a one-player local match
// with the user's name in team 1, slot 1; free practice also puts the keepers
// on their goal lines.
void beginPractice(TMatchWorld& world, int stage, std::string_view username);

// Fills the start-up tables every world shares (ball physics, kick tables)
// and the client's tuning.
void initSimulation();

// The client's world. Its local practice is always played on the large pitch:
// beginPractice sets `pitch` to size 3 first.
bool ballAtRest();
void practiceStep();
void practiceKey(int key);
void beginPractice(int stage, std::string_view username);

}  // namespace kf
