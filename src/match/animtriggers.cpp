/*
 * Turns a player's motion value or a keeper's action value into animation flags and clock
 * restarts. A flag that is already set is left alone, so calling these every frame with an
 * unchanged state restarts a clock only on entry into that state.
 */
#include "match/animtriggers.h"

#include "core/ingamedata.h"

namespace kf {

namespace {

template <class Flags, class Clocks>
void start(Flags& flag, Clocks& clock, int k, double from = 0) {
    // Already running: the clock keeps counting.
    if (flag[k]) return;
    flag[k] = true;
    clock[k] = from;
}

}  // namespace

void playerAnimTriggers(TIngamedata& g, int team, int slot) {
    auto& flag = g.playerAnimStarted(team, slot);
    auto& clock = g.playerAnimClock(team, slot);
    const int m = g.playerMotion(team, slot);
    switch (m) {
    case 0:
        // Motion 0 clears every flag, so the next motion starts its clock from zero.
        for (int k = 1; k <= 5; ++k) flag[k] = false;
        break;
    case 1:
        // Motion 1 clears the others but keeps its own running.
        for (int k = 2; k <= 5; ++k) flag[k] = false;
        start(flag, clock, 1);
        break;
    case 2:
    case 3:
        start(flag, clock, m);
        break;
    case 4:
    case 5:
        // Both jump sides share one clock: a change between 4 and 5 does not restart it.
        if (!flag[m]) {
            flag[4] = flag[5] = true;
            clock[4] = 0;
        }
        break;
    case 255:
        // The throw-in motion sets only the throw-in mark and leaves the flags as they are.
        g.playerThrowIn(team, slot) = true;
        break;
    default:
        break;
    }
}

void keeperAnimTriggers(TIngamedata& g, int team) {
    auto& flag = g.keeperAnimStarted[team];
    auto& clock = g.keeperAnimClock[team];
    const int a = g.keeperAction[team];
    if ((a >= 0 && a <= 2) || (a >= 4 && a <= 7)) {
        // These actions end any dive; action 3 leaves the dive flags set.
        for (int k = 8; k <= 19; ++k) flag[k] = false;
    } else if (a >= 8 && a <= 19) {
        // The catching dives start mid-animation.
        start(flag, clock, a, a == 15 || a == 16 ? 15.0 : 0.0);
    }
    bool caught = false;
    // Any catching dive (15-19) still flagged counts as holding the ball, as does action 2; e.g.
    // action 17 sets flag 17, and keeperWithBall becomes the team index.
    for (int k = 15; k <= 19; ++k) caught = caught || flag[k];
    if (a == 2 || caught) g.keeperWithBall = static_cast<std::uint8_t>(team);
}

void playerAnimTriggers(int team, int slot) { playerAnimTriggers(ingamedata, team, slot); }

void keeperAnimTriggers(int team) { keeperAnimTriggers(ingamedata, team); }

}  // namespace kf
