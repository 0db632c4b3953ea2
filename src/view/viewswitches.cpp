/*
 * Process-wide view and debug switches, each off until it is set.
 */
#include "view/viewswitches.h"

namespace kf {

bool smoothPositions = false;
bool cameraEditor = false;
bool debugMode = false;

}  // namespace kf
