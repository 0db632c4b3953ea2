// The match window driven by the events a window system delivers: its
// caption, close requests, mouse buttons, keys with and without scan codes,
// the camera editor's wheel and the chat's "/camera reset".
#include <QCloseEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <Qt>

#include <vector>

#include "chat/ingamechat.h"
#include "config/camerapresets.h"
#include "core/vkeys.h"
#include "view/viewswitches.h"
#include "e2e_fixture.h"

using namespace kf;
using namespace kf::e2e;

namespace {

// X key codes: the Linux input key code plus 8.
constexpr quint32 xKey(int linuxCode) { return quint32(linuxCode + 8); }

class WindowEvents : public MatchWindowTest {
protected:
    void SetUp() override {
        MatchWindowTest::SetUp();
        cameraEditor = false;
        chatCooldown = 0;
        settings.tackleKey = 'A';
        settings.jumpKey = 'Q';
    }
    void TearDown() override {
        cameraEditor = false;
        settings.tackleKey = 'A';
        settings.jumpKey = 'Q';
    }
    // The eye's offset from the point looked at, as the last frame set it:
    // the preset's own numbers, whatever the ball and the player do.
    Vec3 viewOffset() const { return app->nextCamera().eye - app->nextCamera().target; }
};

TEST_F(WindowEvents, CaptionReadBackFromTheWindow) {
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->title(), QStringLiteral("Kickfield 0092"));
}

// The system cannot close the window in free practice; Esc and the leave
// button remain the way out.
TEST_F(WindowEvents, SystemCloseRefusedInFreePractice) {
    start(0);
    bool lastClosed = false;
    const QMetaObject::Connection c =
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { lastClosed = true; });

    ASSERT_FALSE(window()->close()) << "a close through the window system";
    QCloseEvent request;
    QCoreApplication::sendEvent(window(), &request);
    EXPECT_FALSE(request.isAccepted()) << "a close event sent to the window";
    QCoreApplication::processEvents();
    QObject::disconnect(c);

    EXPECT_FALSE(lastClosed);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_NE(window()->handle(), nullptr) << "the platform window was not destroyed";
    EXPECT_FALSE(left);
    EXPECT_TRUE(ingamedata.practice);
    frame(3);
    EXPECT_FALSE(app->grabFrame().isNull()) << "and keeps drawing";

    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(ingamedata.menuOpen);
    clickInWindow(Qt::LeftButton, kLeaveX + clickSizes.buttonW / 2, kButtonY + clickSizes.buttonH / 2);
    EXPECT_TRUE(left);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(WindowEvents, OnlyLeftRightAndMiddleButtonsAct) {
    start(0);
    const QPoint at = windowPoint(512, 300);
    const Qt::MouseButton extras[] = {Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3, Qt::ExtraButton4,
                                      Qt::TaskButton, Qt::ExtraButton24};
    for (Qt::MouseButton b : extras) {
        QTest::mousePress(window(), b, Qt::NoModifier, at);
        EXPECT_FALSE(ingamedata.inputLeft || ingamedata.inputRight || ingamedata.inputTackle) << "button " << b;
        QTest::mouseRelease(window(), b, Qt::NoModifier, at);
    }

    struct Case {
        Qt::MouseButton button;
        bool TIngamedata::*flag;
    };
    for (const Case& k : {Case{Qt::LeftButton, &TIngamedata::inputLeft}, Case{Qt::RightButton, &TIngamedata::inputRight},
                          Case{Qt::MiddleButton, &TIngamedata::inputTackle}}) {
        QTest::mousePress(window(), k.button, Qt::NoModifier, at);
        EXPECT_TRUE(ingamedata.*k.flag) << "button " << k.button;
        QTest::mouseRelease(window(), k.button, Qt::NoModifier, at);
        EXPECT_FALSE(ingamedata.*k.flag) << "button " << k.button;
    }

    // A thumb button on the open menu's leave button is no click.
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(ingamedata.menuOpen);
    const double x = kLeaveX + clickSizes.buttonW / 2, y = kButtonY + clickSizes.buttonH / 2;
    clickInWindow(Qt::BackButton, x, y);
    clickInWindow(Qt::ForwardButton, x, y);
    EXPECT_FALSE(left);
    clickInWindow(Qt::LeftButton, x, y);
    EXPECT_TRUE(left);
}

// Whatever key is set as the jump key works as one: the window turns each
// event into the virtual-key code the settings hold.
TEST_F(WindowEvents, AnyKeyServesAsJumpKey) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        quint32 scanCode;
        QString text;
        int vk;
        const char* what;
    };
    const Case cases[] = {
        {Qt::Key_Insert, {}, 0, {}, vkInsert, "Insert"},
        {Qt::Key_Home, {}, 0, {}, vkHome, "Home"},
        {Qt::Key_PageUp, {}, 0, {}, vkPrior, "Page Up"},
        {Qt::Key_Delete, {}, 0, {}, vkDelete, "Delete"},
        {Qt::Key_1, Qt::KeypadModifier, 0, "1", vkNumpad0 + 1, "keypad 1"},
        {Qt::Key_Plus, Qt::KeypadModifier, 0, "+", vkAdd, "keypad +"},
        {Qt::Key_Semicolon, {}, 0, ";", vkOem1, "semicolon"},
        {Qt::Key_Space, {}, 0, " ", vkSpace, "Space"},
        {Qt::Key_Insert, {}, xKey(110), {}, vkInsert, "Insert with its scan code"},
        {Qt::Key_PageUp, {}, xKey(104), {}, vkPrior, "Page Up with its scan code"},
        {Qt::Key_End, Qt::KeypadModifier, xKey(79), {}, vkNumpad0 + 1, "keypad 1, Num Lock off"},
        {Qt::Key_1, Qt::KeypadModifier, xKey(79), "1", vkNumpad0 + 1, "keypad 1, Num Lock on"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, xKey(55), "*", vkMultiply, "keypad *"},
        {Qt::Key_Odiaeresis, {}, xKey(39), QStringLiteral("\u00f6"), vkOem1, "a national letter"},
        {Qt::Key_Minus, {}, xKey(12), "-", vkOemMinus, "minus"},
        {Qt::Key_Q, {}, xKey(30), "q", 'A', "AZERTY's Q on the A position"},
        {Qt::Key_Shift, {}, xKey(54), {}, vkShift, "right Shift"},
    };
    start(0);
    for (const Case& c : cases) {
        settings.jumpKey = c.vk;
        settings.tackleKey = 0;
        sendKey(true, c.qtKey, c.mods, c.scanCode, c.text);
        EXPECT_TRUE(ingamedata.inputJump) << c.what;
        sendKey(false, c.qtKey, c.mods, c.scanCode);
        EXPECT_FALSE(ingamedata.inputJump) << c.what << " released";
    }
    // The tackle key the same way, and a key that is neither does nothing.
    settings.tackleKey = vkDivide;
    sendKey(true, Qt::Key_Slash, Qt::KeypadModifier, xKey(98), "/");
    EXPECT_TRUE(ingamedata.inputTackle);
    sendKey(false, Qt::Key_Slash, Qt::KeypadModifier, xKey(98));
    EXPECT_FALSE(ingamedata.inputTackle);
    sendKey(true, Qt::Key_Slash, {}, xKey(53), "/");
    EXPECT_FALSE(ingamedata.inputTackle) << "the main keyboard's slash is another key";
    sendKey(false, Qt::Key_Slash, {}, xKey(53));
}

// The digit row selects the camera by position; the keypad's digits do not.
TEST_F(WindowEvents, CameraKeysByPositionNotByCharacter) {
    start(0);
    QTest::keyClick(window(), Qt::Key_2);
    EXPECT_EQ(cameraPresets.selectedCamera, 2) << "a synthesised 2";
    QTest::keyClick(window(), Qt::Key_3, Qt::KeypadModifier);
    sendKey(true, Qt::Key_3, Qt::KeypadModifier, xKey(81), "3");
    sendKey(false, Qt::Key_3, Qt::KeypadModifier, xKey(81));
    EXPECT_EQ(cameraPresets.selectedCamera, 2) << "keypad 3 is no camera key";
    // A layout whose digit row types symbols unless Shift is held.
    sendKey(true, Qt::Key_QuoteDbl, {}, xKey(4), "\"");
    sendKey(false, Qt::Key_QuoteDbl, {}, xKey(4));
    EXPECT_EQ(cameraPresets.selectedCamera, 3);
    sendKey(true, Qt::Key_Dollar, Qt::ShiftModifier, xKey(5), "$");
    sendKey(false, Qt::Key_Dollar, Qt::ShiftModifier, xKey(5));
    EXPECT_EQ(cameraPresets.selectedCamera, 4);
    sendKey(true, Qt::Key_ParenLeft, {}, xKey(6), "(");
    sendKey(false, Qt::Key_ParenLeft, {}, xKey(6));
    EXPECT_TRUE(cameraPresets.reversedAngle) << "the 5 position flips the view";
}

// "/camera reset" typed in the chat line undoes what the editor's keys, the
// wheel and the reversed angle did to the selected preset.
TEST_F(WindowEvents, CameraResetTypedInTheChatLine) {
    start(0);
    QTest::keyClick(window(), Qt::Key_1);
    frame();
    const Vec3 before = viewOffset();
    const TCameraPresets defaults;

    sayInWindow("/camera on");
    ASSERT_TRUE(cameraEditor);
    for (Qt::Key k : {Qt::Key_Q, Qt::Key_Q, Qt::Key_Q, Qt::Key_W, Qt::Key_W, Qt::Key_E, Qt::Key_D})
        QTest::keyClick(window(), k);
    sendWheel(120);
    QTest::keyClick(window(), Qt::Key_5);
    ASSERT_TRUE(cameraPresets.reversedAngle);
    EXPECT_NE(cameraPresets.fov[1], defaults.fov[1]);
    frame();
    EXPECT_GT(distance(viewOffset(), before), 0.2f) << "the editor moved the view";

    sayInWindow("/camera reset");
    EXPECT_FALSE(cameraPresets.reversedAngle);
    EXPECT_EQ(cameraPresets.eye[1], defaults.eye[1]);
    EXPECT_EQ(cameraPresets.lookAt[1], defaults.lookAt[1]);
    EXPECT_EQ(cameraPresets.vec[1], defaults.vec[1]);
    EXPECT_FLOAT_EQ(cameraPresets.fov[1], 0.6f);
    EXPECT_FLOAT_EQ(cameraPresets.aspect[1], 0.0f);
    frame();
    EXPECT_LT(distance(viewOffset(), before), 1e-4f) << "the view is the preset's own again";
    EXPECT_FLOAT_EQ(app->nextCamera().fov, 0.6f);

    sayInWindow("/camera off");
    EXPECT_FALSE(cameraEditor);
}

// A smooth wheel or a touchpad reports a notch in parts; a fast turn reports
// two notches in one event.
TEST_F(WindowEvents, EditorWheelAddsUpToWholeNotches) {
    start(0);
    sayInWindow("/camera on");
    ASSERT_TRUE(cameraEditor);
    const int p = cameraPresets.selectedCamera;
    struct Case {
        std::vector<int> angles;
        Qt::ScrollPhase phase;
        float rise;
        const char* what;
    };
    const Case cases[] = {
        {{120}, Qt::NoScrollPhase, 0.5f, "one notch"},
        {{240}, Qt::NoScrollPhase, 1.0f, "two notches in one event"},
        {{40, 40, 40}, Qt::NoScrollPhase, 0.5f, "a smooth wheel's thirds"},
        {{30, 30, 30, 30, 30, 30, 30, 30}, Qt::ScrollUpdate, 1.0f, "a touchpad's swipe"},
        {{-60, -60}, Qt::NoScrollPhase, -0.5f, "halves downwards"},
        {{50}, Qt::NoScrollPhase, 0.0f, "less than a notch"},
        {{70}, Qt::NoScrollPhase, 0.5f, "the rest of it"},
    };
    for (const Case& c : cases) {
        const float z = cameraPresets.eye[p].z;
        for (int a : c.angles) sendWheel(a, c.phase);
        EXPECT_FLOAT_EQ(cameraPresets.eye[p].z, z + c.rise) << c.what;
    }
    frame();
    EXPECT_FLOAT_EQ(app->nextCamera().eye.z, cameraPresets.eye[p].z) << "the frame looks from the new height";

    sayInWindow("/camera off");
    const float z = cameraPresets.eye[p].z;
    sendWheel(240);
    EXPECT_FLOAT_EQ(cameraPresets.eye[p].z, z) << "the wheel does nothing outside the editor";
}

}  // namespace
