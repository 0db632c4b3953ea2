#pragma once
// The world one match simulation steps. Every rule of the ball, the player and
// the goalkeepers takes it by reference and touches nothing else, so one
// process can step many worlds side by side; the client steps exactly one,
// built on its global records (clientWorld()). Only the constant tables filled
// once at start-up (ballPhysics, kickTables) are shared between worlds.

#include "core/ingamedata.h"
#include "core/pitch.h"
#include "core/practiceworld.h"
#include "core/tuning.h"
#include "match/goalkeeper.h"

namespace kf {

struct TMatchWorld {
    TPracticeWorld& state;          // ball, player, keepers, stage and the held input
    const TPitchGeometry& pitch;    // the pitch this world is played on
    const TPracticeTuning& tuning;
    TIngamedata& shown;             // the input is read from it, every frame handed over to it
    TShotForecast forecast{};       // the keepers' scratch copy of the ball
};

// The client's one world: practiceWorld on pitch with tuning, shown in ingamedata.
TMatchWorld& clientWorld();

}  // namespace kf
