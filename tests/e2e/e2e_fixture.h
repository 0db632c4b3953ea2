#pragma once
// End-to-end fixture: the real match window under Xvfb, driven frame by frame
// through its own input handlers, with a small planner that tries candidate
// actions on a copy of the simulation before playing the best one for real.
// The helpers under "window events" go one layer further out: they deliver Qt
// events to the window itself, as the window system does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/matchwindow.h"
#include "app/timers.h"
#include "chat/ingamechat.h"
#include "config/camerapresets.h"
#include "config/settings.h"
#include "config/settingsstore.h"
#include "core/ingamedata.h"
#include "core/owndata.h"
#include "core/practiceworld.h"
#include "core/random.h"
#include "engine/mesh_instance.h"
#include "engine/transforms.h"
#include "input/controls.h"
#include "match/practice.h"
#include "render/assets.h"
#include "render/scene.h"
#include "view/hudlogic.h"

#include <cmath>
#include <vector>

namespace kf::e2e {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "e2e";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down from an exit handler crashes in its font cache.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Everything the simulation reads and writes, for trying an action and undoing it.
struct TSnapshot {
    TPracticeWorld world = practiceWorld;
    TIngamedata match = ingamedata;
    void restore() const {
        practiceWorld = world;
        ingamedata = match;
    }
};

// A kick to try: the button held for `hold` frames.
struct TKick {
    int hold = 0;
    bool lofted = true;
};

// Plays the kick on the simulation alone (no drawing) from the current state
// and reports whether `success` held within `frames`; the state is restored.
inline bool tryKick(const TKick& k, const TVec2& target, int frames, const std::function<bool()>& success,
                    std::uint64_t seed) {
    const TSnapshot snap;
    seedRandom(seed);
    ingamedata.mouseTarget = target;
    bool ok = false;
    ingamedata.inputLeft = k.lofted;
    ingamedata.inputRight = !k.lofted;
    for (int i = 0; i < frames && !ok; ++i) {
        if (i == k.hold) ingamedata.inputLeft = ingamedata.inputRight = false;
        practiceStep();
        ok = success();
    }
    snap.restore();
    return ok;
}

// The program around the window is the test: leaving it is noted, messages kept.
struct TTestHost final : TMatchHost {
    bool left = false;
    std::vector<std::string> messages;
    void matchLeft() override { left = true; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
};

class MatchWindowTest : public ::testing::Test {
protected:
    static inline TTestHost host;
    static inline std::unique_ptr<TMyApp> app;
    static inline std::unique_ptr<QTemporaryDir> config;
    bool& left = host.left;

    static void SetUpTestSuite() {
        startChatCooldownTimer(&application());  // as the client program does
        config = std::make_unique<QTemporaryDir>();
        setConfigDir(config->path());
        writeSetting("resolution width", "1024");
        writeSetting("resolution height", "768");
        loadSettings();
        loadCameraPresets();
        initSimulation();
        app = std::make_unique<TMyApp>(host);
        app->setWindowed(true);
        app->initialise();
        ASSERT_TRUE(app->waitUntilReady());
        startAssetLoading(true);
        ASSERT_TRUE(assetsLoaded());
    }
    static void TearDownTestSuite() {
        app->finalise();
        app.reset();
        config.reset();
    }
    void SetUp() override {
        left = false;
        ownData.username = "Tester";
        cameraPresets = TCameraPresets{};
        seedRandom(99);
    }

    void start(int stage) {
        ASSERT_TRUE(app->startLocalMatch(stage));
        app->setTimerEnabled(false);  // the test draws every frame itself
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->renderFrameNow());
    }
    void screenshot(const std::string& name) {
        const QImage img = app->grabFrame();
        ASSERT_FALSE(img.isNull());
        QDir().mkpath("e2e-shots");
        img.save(QString::fromStdString("e2e-shots/" + name + ".png"));
    }

    // Cursor over a pitch point (through the camera of the next frame).
    void pointAt(const TVec2& p) {
        const Camera& c = app->nextCamera();
        Vec2f px;
        const float w = float(app->backBufferWidth()), h = float(app->backBufferHeight());
        if (projectToScreen(Vec3(float(p.x), float(p.y), 0), w, h, c.view(), c.projection(), &px))
            app->onMouseMove(px.x, px.y);
    }
    // Cursor over a point of the virtual 1024 x 768 screen.
    void pointAtScreen(double x, double y) {
        app->onMouseMove(float(x * app->backBufferWidth() / 1024), float(y * app->backBufferHeight() / 768));
    }
    void press(MouseButton b) { app->onMouseButton(b, true, app->cursorX(), app->cursorY()); }
    void release(MouseButton b) { app->onMouseButton(b, false, app->cursorX(), app->cursorY()); }
    void key(int qtKey, const std::string& text = {}) {
        app->onKey(qtKey, true, false, text);
        app->onKey(qtKey, false, false, {});
    }

    // Runs frames until `done` or the limit; true when done.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // The pitch point the next frame's pick will give for the cursor as it is
    // now, found the way the pick finds it (same surface, same camera).
    TVec2 predictedTarget() const {
        const Camera& c = app->nextCamera();
        const Ray r = rayFromScreen(app->cursorX(), app->cursorY(), float(app->backBufferWidth()),
                                    float(app->backBufferHeight()), c.view(), c.projection());
        return pitchPointOnRay(r).value_or(ingamedata.mouseTarget);
    }

    // Waits with the cursor on the player until the ball lies still at his feet.
    bool ballAtFeet() {
        return runUntil([&] {
            pointAt(practiceWorld.playerPos);
            return ballAtRest() && practiceWorld.playerSpeed <= 0 &&
                   distance(practiceWorld.ballPos, practiceWorld.playerPos) < 0.1;
        }, 600);
    }

    // Searches aim distance and hold time for a kick that makes `success`
    // true, then plays it for real. Aims lie on the line towards `towards`.
    bool kickUntil(const TVec2& towards, bool lofted, const std::function<bool()>& success,
                   const std::vector<double>& distances, int frames = 600) {
        if (!ballAtFeet()) return false;
        const TVec2 from = practiceWorld.playerPos;
        const double dir = bearing(from, towards);
        for (double d : distances) {
            const TVec2 aim{from.x + d * std::cos(dir * degToRad), from.y + d * std::sin(dir * degToRad)};
            pointAt(aim);
            const TVec2 target = predictedTarget();
            for (int hold = 1; hold <= (lofted ? 38 : 1); ++hold) {
                if (!tryKick({hold, lofted}, target, frames, success, 7)) continue;
                seedRandom(7);
                const MouseButton b = lofted ? MouseButton::Left : MouseButton::Right;
                // The cursor stays on the aim while the camera moves, as it did
                // in the trial run.
                press(b);
                for (int i = 0; i < hold; ++i) {
                    pointAt(aim);
                    frame();
                }
                release(b);
                return runUntil([&] {
                    pointAt(aim);
                    return success();
                }, frames);
            }
        }
        return false;
    }

    void clickButton(double x) {
        pointAtScreen(x + clickSizes.buttonW / 2, kButtonY + clickSizes.buttonH / 2);
        press(MouseButton::Left);
        release(MouseButton::Left);
        frame();
    }

    static int target() { return practiceWorld.stageTarget; }

    // --- window events ---------------------------------------------------------

    QWindow* window() const { return app->window(); }

    // A key as the window system reports it, with its scan code (the X key
    // code) when it has one.
    void sendKey(bool down, int qtKey, Qt::KeyboardModifiers mods = {}, quint32 scanCode = 0,
                 const QString& text = {}) {
        QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, mods, scanCode, 0, 0, text);
        QCoreApplication::sendEvent(window(), &e);
    }
    // Typed text, one synthesised key click per character (no scan codes).
    void typeText(const std::string& text) {
        for (char c : text) QTest::keyClick(window(), c);
    }
    // A line typed into the chat (F5) and sent with Enter.
    void sayInWindow(const std::string& line) {
        QTest::keyClick(window(), Qt::Key_F5);
        typeText(line);
        QTest::keyClick(window(), Qt::Key_Return);
    }
    // The wheel's vertical angle; touchpads add a pixel amount and a phase.
    void sendWheel(int angle, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        const QPointF at = windowPoint(512, 384);
        QWheelEvent e(at, window()->mapToGlobal(at), phase == Qt::NoScrollPhase ? QPoint() : QPoint(0, angle / 4),
                      QPoint(0, angle), Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(window(), &e);
    }
    // A point of the virtual 1024 x 768 screen in window coordinates.
    QPoint windowPoint(double x, double y) const {
        return QPoint(int(std::lround(x * window()->width() / 1024)), int(std::lround(y * window()->height() / 768)));
    }
    void clickInWindow(Qt::MouseButton b, double x, double y) {
        QTest::mouseClick(window(), b, Qt::NoModifier, windowPoint(x, y));
    }
};

inline std::vector<double> aims(double from, double to, double step) {
    std::vector<double> v;
    for (double d = from; d <= to + 1e-9; d += step) v.push_back(d);
    return v;
}


}  // namespace kf::e2e
