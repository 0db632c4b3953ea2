#pragma once
// View and debug switches of the match window that survive from match to
// match (the F9/F10 toggles live in the settings record).

namespace kf {

extern bool smoothPositions;  // F11 on, F12 off: small corrections of field players are ignored
extern bool cameraEditor;     // "/camera on": camera tuning keys and overlay
extern bool debugMode;        // the "debug" marker file at start-up

}  // namespace kf
