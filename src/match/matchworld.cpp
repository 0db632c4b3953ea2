// The client's one world and the entry points without a world that the
// client's layers call: each is the same step on clientWorld(). Nothing else
// in the simulation names the client's globals.
#include "match/matchworld.h"

#include <string_view>

#include "match/goalkeeper.h"
#include "match/practice.h"
#include "match/tutorial.h"

namespace kf {

namespace {
// Holds references to the globals only, so it is set up before any code runs.
constinit TMatchWorld theClientWorld{practiceWorld, pitch, tuning, ingamedata};
}  // namespace

TMatchWorld& clientWorld() { return theClientWorld; }

bool ballAtRest() { return ballAtRest(theClientWorld); }
void practiceStep() { practiceStep(theClientWorld); }
void practiceKey(int key) { practiceKey(theClientWorld, key); }
bool keeperHoldsBall() { return keeperHoldsBall(theClientWorld); }
void setStage(int stage) { setStage(theClientWorld, stage); }
void tutorialRetry() { tutorialRetry(theClientWorld); }
void tutorialNext() { tutorialNext(theClientWorld); }

void beginPractice(int stage, std::string_view username) {
    setPitchSize(3);
    beginPractice(theClientWorld, stage, username);
}

void beginLocalMatch(int stage, std::string_view username) {
    setPitchSize(3);
    beginLocalMatch(theClientWorld, stage, username);
}

}  // namespace kf
