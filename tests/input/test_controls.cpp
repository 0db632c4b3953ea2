/*
 * Tests the match window's input handlers against the shared globals they change: ingamedata,
 * settings, cameraPresets, practiceWorld, ingameChat and the view switches. The fixture is itself
 * the TMatchActions that key and click handlers receive as `*this`, and it records each action
 * they call by name, so a test can compare the calls and their order. SetUp rebuilds every global
 * a case reads, because these globals persist from one case to the next. Button tests place the
 * cursor in virtual-screen coordinates first and then click, since the click handler reads the
 * position from ingamedata.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ingamechat.h"
#include "config/camerapresets.h"
#include "config/settings.h"
#include "core/ingamedata.h"
#include "core/practiceworld.h"
#include "core/vkeys.h"
#include "input/controls.h"
#include "match/practice.h"
#include "match/tutorial.h"
#include "view/hudlogic.h"
#include "view/viewswitches.h"

using namespace kf;

class Controls : public ::testing::Test, public TMatchActions {
protected:
    // Action names in call order; tests compare whole sequences, so an extra or out-of-order call
    // fails.
    std::vector<std::string> actions;
    void leave() override { actions.push_back("leave"); }
    void stopSpectatorPing() override { actions.push_back("stopPing"); }
    void sendChange() override { actions.push_back("change"); }
    void sendReady() override { actions.push_back("ready"); }
    void tutorialBack() override { actions.push_back("back"); }

    // The globals outlive each case, so every one the tests read is reset here. Without this, a
    // case could start with the menu, the camera, the practice or the chat line left by an earlier
    // case.
    void SetUp() override {
        initSimulation();
        resetIngamedata();
        practiceWorld = TPracticeWorld{};
        cameraPresets = TCameraPresets{};
        ingameChat = TIngameChat{};
        settings = TSettings{};
        settings.tackleKey = 'A';
        settings.jumpKey = 'Q';
        // The editor is switched off before the wheel call below, because the wheel test shows
        // that the wheel keeps no rest outside the editor.
        cameraEditor = false;
        formMouseWheel(0);  // drops a part-notch left by an earlier case
        clickSizes = TClickSizes{};
    }
    // The click handler takes the cursor from ingamedata rather than as arguments, so the position
    // is stored first. Coordinates are truncated to int16 virtual-screen units.
    void clickAt(double x, double y) {
        ingamedata.mouseScreenX = static_cast<std::int16_t>(x);
        ingamedata.mouseScreenY = static_cast<std::int16_t>(y);
        formClick(*this);
    }
};

// Each of the three buttons sets one flag, and the tackle key writes the same flag as the middle
// button. Releasing 'A' therefore clears the tackle even while the middle button is still held.
TEST_F(Controls, MouseButtonsAndTackleKeyShareFlags) {
    formMouseDown(MouseButton::Left);
    formMouseDown(MouseButton::Right);
    formMouseDown(MouseButton::Middle);
    EXPECT_TRUE(ingamedata.inputLeft && ingamedata.inputRight && ingamedata.inputTackle);
    formKeyDown('A', *this);
    formKeyUp('A');
    EXPECT_FALSE(ingamedata.inputTackle) << "the key's release ends the tackle though the button is down";
    formMouseUp(MouseButton::Left);
    EXPECT_FALSE(ingamedata.inputLeft);
    formKeyDown('Q', *this);
    EXPECT_TRUE(ingamedata.inputJump);
    formKeyUp('Q');
    EXPECT_FALSE(ingamedata.inputJump);
}

// The window position is scaled to a 1024x768 screen: 640 of 1280 is halfway, giving 512, and 512
// of 1024 gives 384.
TEST_F(Controls, CursorScaledToTheVirtualScreen) {
    formMouseMove(640, 512, 1280, 1024);
    EXPECT_EQ(ingamedata.mouseScreenX, 512);
    EXPECT_EQ(ingamedata.mouseScreenY, 384);
}

// Together, F8 to F11 turn on plain kits, hidden chat, hidden radar and smooth positions. After
// that, F12 turns smooth positions off and a second F9 shows the chat again, so F9 toggles.
TEST_F(Controls, FunctionKeysToggleViews) {
    formKeyDown(vkF8, *this);
    formKeyDown(vkF9, *this);
    formKeyDown(vkF10, *this);
    formKeyDown(vkF11, *this);
    EXPECT_TRUE(settings.plainKits && settings.hideChat && settings.hideRadar && smoothPositions);
    formKeyDown(vkF12, *this);
    formKeyDown(vkF9, *this);
    EXPECT_FALSE(smoothPositions);
    EXPECT_FALSE(settings.hideChat);
}

// A digit's key-down picks a camera preset. Once F5 has opened the chat line, the key-down no
// longer changes the camera and the key-press adds the digit to the chat text instead.
TEST_F(Controls, DigitKeysSelectCameraUnlessTyping) {
    formKeyDown('3', *this);
    EXPECT_EQ(cameraPresets.selectedCamera, 3);
    formKeyDown('5', *this);
    EXPECT_TRUE(cameraPresets.reversedAngle);
    formKeyDown(vkF5, *this);  // open the chat line
    formKeyDown('2', *this);
    formKeyPress('2');
    EXPECT_EQ(cameraPresets.selectedCamera, 3);
    EXPECT_EQ(ingameChat.text, "2");
}

// Escape does nothing while waiting and toggles the menu during play. For a spectator it calls
// leave and then stopSpectatorPing, in that order.
TEST_F(Controls, EscapeByRoleAndPhase) {
    ingamedata.phase = kWaiting;
    formKeyDown(vkEscape, *this);
    EXPECT_FALSE(ingamedata.menuOpen) << "nothing on the waiting screen";
    ingamedata.phase = kPlaying;
    formKeyDown(vkEscape, *this);
    EXPECT_TRUE(ingamedata.menuOpen);
    formKeyDown(vkEscape, *this);
    EXPECT_FALSE(ingamedata.menuOpen);
    ingamedata.viewMode = kSpectator;
    formKeyDown(vkEscape, *this);
    EXPECT_EQ(actions, (std::vector<std::string>{"leave", "stopPing"}));
}

TEST_F(Controls, ClicksByPhaseAndMenu) {
    // Every click lands 10 units inside the button row and 10 past a button's left edge. During
    // play the buttons act only with the menu open. In the waiting phase Ready acts without the
    // menu, but a click exactly on kReadyX is outside, so "ready" is recorded once.
    const double y = kButtonY + 10;
    ingamedata.phase = kPlaying;
    clickAt(kLeaveX + 10, y);
    clickAt(kReadyX + 10, y);
    EXPECT_TRUE(actions.empty()) << "buttons do nothing during play without the menu";
    ingamedata.menuOpen = true;
    clickAt(kChangeX + 10, y);
    clickAt(kLeaveX + 10, y);
    ingamedata.phase = kWaiting;
    ingamedata.menuOpen = false;
    clickAt(kReadyX + 10, y);
    clickAt(kReadyX, y);  // on the edge: strict test
    EXPECT_EQ(actions, (std::vector<std::string>{"change", "leave", "ready"}));
}

// On a finished stage, Change retries the same stage (3 stays 3, done is cleared) and Ready
// advances (3 to 4). Leave calls tutorialBack. At stage 7 Ready changes nothing, so 7 is treated
// as the last stage.
TEST_F(Controls, CompletionScreenBackRetryNext) {
    const double y = kButtonY + 10;
    beginPractice(3, "me");
    practiceWorld.stageDone = true;
    clickAt(kChangeX + 10, y);
    EXPECT_FALSE(practiceWorld.stageDone);
    EXPECT_EQ(practiceWorld.stage, 3);
    practiceWorld.stageDone = true;
    clickAt(kReadyX + 10, y);
    EXPECT_EQ(practiceWorld.stage, 4);
    EXPECT_FALSE(practiceWorld.stageDone);
    setStage(7);
    practiceWorld.stageDone = true;
    clickAt(kReadyX + 10, y);
    EXPECT_EQ(practiceWorld.stage, 7) << "no next step after the last";
    EXPECT_TRUE(practiceWorld.stageDone);
    clickAt(kLeaveX + 10, y);
    EXPECT_EQ(actions, (std::vector<std::string>{"back"}));
}

// With the editor on, a single R both moves the ball to the player's (1,1) and widens fov[1] by
// 0.01. One 120 notch raises eye[1].z by 0.5, to 8. formCloseQuery answers false while the
// practice runs.
TEST_F(Controls, PracticeKeysAndCameraEditorFromOneKey) {
    beginPractice(0, "me");
    practiceWorld.playerPos = {1, 1};
    practiceWorld.ballPos = {3, 3};
    cameraEditor = true;
    const float fov = cameraPresets.fov[1];
    formKeyDown('R', *this);
    EXPECT_DOUBLE_EQ(practiceWorld.ballPos.x, 1) << "R recalls the ball";
    EXPECT_FLOAT_EQ(cameraPresets.fov[1], fov + 0.01f) << "and widens the editor's field of view";
    formMouseWheel(120);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].z, 8.0f);
    EXPECT_FALSE(formCloseQuery());
}

// The editor's wheel adds up what the wheel reports and moves once per notch.
TEST_F(Controls, WheelMovesOncePerWholeNotch) {
    // Each case feeds its deltas in order and expects eye[1].z to change by rise, 0.5 per whole
    // notch of 120.
    struct Case {
        std::vector<int> deltas;
        float rise;
        const char* why;
    };
    // Traces: {300,60} gives two notches with 60 left, and the 60 makes the third, so 1.5.
    // {100,-100,-20}: the reversal drops the 100, and -100 plus -20 is one notch down.
    // {90,-30,120}: -30 drops the 90 and 120 drops the -30, leaving exactly one notch up.
    const Case cases[] = {
        {{120}, 0.5f, "one notch"},
        {{-120}, -0.5f, "one notch down"},
        {{240}, 1.0f, "two notches in one report"},
        {{40, 40, 40}, 0.5f, "a smooth wheel's thirds"},
        {{40, 40}, 0.0f, "two thirds of a notch"},
        {{15, 15, 15, 15, 15, 15, 15, 15, 15}, 0.5f, "a touchpad's small steps, one over"},
        {{-60, -60, -60, -60, -60}, -1.0f, "two and a half notches down"},
        {{100, -100}, 0.0f, "back and forth short of a notch"},
        {{100, -100, -20}, -0.5f, "turning back drops the other direction's rest"},
        {{90, -30, 120}, 0.5f, "the reversal starts a new count"},
        {{300, 60}, 1.5f, "a rest carried into the next report"},
    };
    for (const Case& c : cases) {
        // A zero report outside the editor clears any rest, and the presets are reset, so no case
        // inherits another's rest or eye height.
        cameraEditor = false;
        formMouseWheel(0);
        cameraEditor = true;
        cameraPresets = TCameraPresets{};
        const float z = cameraPresets.eye[1].z;
        for (int d : c.deltas) formMouseWheel(d);
        EXPECT_FLOAT_EQ(cameraPresets.eye[1].z, z + c.rise) << c.why;
    }
}

// Outside the editor, 120 plus 80 would leave a rest of 80 if it were kept, and the 40 below would
// then complete a notch. The eye staying put proves no rest was kept.
TEST_F(Controls, WheelDoesNothingAndKeepsNoRestOutsideTheEditor) {
    const float z = cameraPresets.eye[1].z;
    formMouseWheel(120);
    formMouseWheel(80);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].z, z);
    cameraEditor = true;
    formMouseWheel(40);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].z, z) << "nothing carried over from outside the editor";
}
