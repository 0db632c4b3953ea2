/*
 * Turns the match window's key, mouse and wheel events into changes of the shared ingamedata input
 * flags and settings, and into TMatchActions calls for effects outside the input state. Key and
 * button presses set flags that the matching releases clear, so the game reads held state rather
 * than events. Clicks are hit-tested against the on-screen buttons using the virtual mouse
 * position last stored by formMouseMove.
 */
#include "input/controls.h"

#include "chat/ingamechat.h"
#include "config/settings.h"
#include "core/ingamedata.h"
#include "core/practiceworld.h"
#include "core/vkeys.h"
#include "match/practice.h"
#include "match/tutorial.h"
#include "view/camera.h"
#include "view/hudlogic.h"
#include "view/viewswitches.h"

namespace kf {

namespace {

// All buttons share one row and one size, so only x differs.
bool onButton(double x) {
    return hitTest(x, kButtonY, clickSizes.buttonW, clickSizes.buttonH, ingamedata.mouseScreenX,
                   ingamedata.mouseScreenY);
}

void viewToggles(int vk) {
    switch (vk) {
    case vkF8: settings.plainKits = !settings.plainKits; break;
    case vkF9: settings.hideChat = !settings.hideChat; break;
    case vkF10: settings.hideRadar = !settings.hideRadar; break;
    // F11 and F12 set smoothing on and off instead of toggling it.
    case vkF11: smoothPositions = true; break;
    case vkF12: smoothPositions = false; break;
    default: break;
    }
}

void cameraKeys(int vk) {
    // '1' to '4' select cameras 1 to 4 by subtracting the '0' character.
    if (vk >= '1' && vk <= '4') selectCamera(vk - '0');
    if (vk == '5') toggleReversedAngle();
}

}  // namespace

void escapeAction(TMatchActions& actions) {
    if (ingamedata.viewMode == kSpectator) {
        actions.leave();
        actions.stopSpectatorPing();
        return;
    }
    // For a player outside the playing phase, Esc does nothing.
    if (ingamedata.phase == kPlaying) ingamedata.menuOpen = !ingamedata.menuOpen;
}

void formKeyDown(int vk, TMatchActions& actions) {
    // Every handler sees the key, so one key can act in several places. The camera digit keys are
    // held back while chat is being typed, so digits go into the text.
    if (vk == vkEscape) escapeAction(actions);
    viewToggles(vk);
    practiceKey(vk);
    ingameChatKey(vk);
    if (cameraEditor) adjustCamera(vk);
    // Jump and tackle are compared with the configured keys, so they may coincide with keys
    // handled above and fire as well.
    if (vk == settings.jumpKey) ingamedata.inputJump = true;
    if (vk == settings.tackleKey) ingamedata.inputTackle = true;
    if (!ingameChatTyping()) cameraKeys(vk);
}

void formKeyUp(int vk) {
    if (vk == settings.tackleKey) ingamedata.inputTackle = false;
    if (vk == settings.jumpKey) ingamedata.inputJump = false;
}

void formKeyPress(char c) { ingameChatChar(c); }

void formMouseDown(MouseButton b) {
    if (b == MouseButton::Left) ingamedata.inputLeft = true;
    if (b == MouseButton::Right) ingamedata.inputRight = true;
    // The middle button shares the tackle flag with the tackle key, so releasing either one clears
    // it even while the other is still held.
    if (b == MouseButton::Middle) ingamedata.inputTackle = true;
}

void formMouseUp(MouseButton b) {
    if (b == MouseButton::Left) ingamedata.inputLeft = false;
    if (b == MouseButton::Right) ingamedata.inputRight = false;
    if (b == MouseButton::Middle) ingamedata.inputTackle = false;
}

void formMouseMove(int x, int y, int w, int h) {
    // Stored as 16-bit virtual screen coordinates, which are what formClick's hit tests compare
    // against.
    ingamedata.mouseScreenX = static_cast<std::int16_t>(virtualMouseX(x, w));
    ingamedata.mouseScreenY = static_cast<std::int16_t>(virtualMouseY(y, h));
}

// Smooth wheels and touchpads report a notch in several smaller amounts, and a
// fast turn may report two notches at once: the amounts add up, and every
// whole notch of 120 moves the camera once. Turning back drops what was left
// over in the other direction.
void formMouseWheel(int delta) {
    // Static, so the remainder carries over between calls for the life of the program.
    static int pending = 0;
    if (!cameraEditor) {
        pending = 0;
        return;
    }
    // For example, pending 80 followed by delta -40 gives -40, not 40.
    if ((pending > 0 && delta < 0) || (pending < 0 && delta > 0)) pending = 0;
    pending += delta;
    // For example, deltas of 60, 60 and 30 move the camera once on the second call and leave 30
    // pending.
    for (; pending >= kWheelNotch; pending -= kWheelNotch) cameraWheel(kWheelNotch);
    for (; pending <= -kWheelNotch; pending += kWheelNotch) cameraWheel(-kWheelNotch);
}

void formClick(TMatchActions& actions) {
    // Each test looks at the state left by the ones before it.
    if (onButton(kLeaveX) && (ingamedata.phase == kWaiting || ingamedata.menuOpen)) actions.leave();
    if (onButton(kChangeX) && (ingamedata.phase == kWaiting || ingamedata.menuOpen)) actions.sendChange();
    if (onButton(kReadyX) && ingamedata.phase == kWaiting) actions.sendReady();
    if (onButton(kLeaveX) && practiceWorld.stageDone) actions.tutorialBack();
    // Retry and next exclude each other, and next is not offered on the last tutorial stage.
    if (onButton(kChangeX) && practiceWorld.stageDone) {
        tutorialRetry();
    } else if (onButton(kReadyX) && practiceWorld.stageDone && practiceWorld.stage != kLastTutorialStage) {
        tutorialNext();
    }
    // The chat box tests run whether or not a button above acted.
    const double mx = ingamedata.mouseScreenX, my = ingamedata.mouseScreenY;
    if (hitTest(kTargetBoxX, kTargetBoxY, clickSizes.targetBoxW, clickSizes.targetBoxH, mx, my)) ingameChatClickTarget();
    if (hitTest(kTextBoxX, kTextBoxY, clickSizes.textBoxW, clickSizes.textBoxH, mx, my)) ingameChatClickText();
}

}  // namespace kf
