#pragma once
// Animation triggers: every write of a player's motion state or a keeper's
// action state passes through these, from the state datagrams and from the
// practice hand-over alike. They set the trigger flags and restart the clocks
// that the model drawing reads.

namespace kf {

struct TIngamedata;

void playerAnimTriggers(TIngamedata& g, int team, int slot);
void keeperAnimTriggers(TIngamedata& g, int team);

// The same on the global ingamedata.
void playerAnimTriggers(int team, int slot);
void keeperAnimTriggers(int team);

}  // namespace kf
