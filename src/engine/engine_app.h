#pragma once
// The engine application object: the match window (an OpenGL 3.3 core
// window), the render loop with its rate cap, the device parameters, and the
// texture, mesh and sound managers. The game derives from it and overrides
// the callbacks.
//
// Loop: while the timer is enabled, onRender runs at most maxFps (59) times a
// second, as often as the machine allows below that, with vsync off; onUpdate
// runs at its own fixed rate (50 per second). onRender draws through
// renderer() and ends with present().
//
// Threads: everything here belongs to the thread that made the QGuiApplication
// (the GL thread); loader threads may parse models and decode images and
// hand them to the managers there.

#include <memory>
#include <string>

#include <QImage>

class QWindow;

#include "engine/meshes.h"
#include "engine/mousebutton.h"
#include "engine/renderer.h"
#include "engine/sounds.h"
#include "engine/textures.h"

namespace kf {

// A key as the match window receives it: the Qt key, whether it came from the
// numeric keypad, and the window system's scan code (0 when there is none, as
// for synthesised events), with the text it types.
struct KeyInput {
    int key = 0;
    bool keypad = false;
    unsigned nativeScanCode = 0;
    bool down = false;
    bool autoRepeat = false;
    std::string text;
};

class EngineApp {
public:
    EngineApp();
    virtual ~EngineApp();
    EngineApp(const EngineApp&) = delete;
    EngineApp& operator=(const EngineApp&) = delete;

    // Callbacks.
    virtual void onRender() {}
    virtual void onUpdate() {}
    virtual void onInitialise() {}
    virtual void onFinalise() {}
    // Input on the match window; positions in back-buffer pixels, the wheel's
    // vertical angle as reported (120 per notch of a classic wheel, smaller
    // and uneven amounts from touchpads and smooth wheels).
    virtual void onMouseMove(float x, float y) {}
    virtual void onMouseButton(MouseButton b, bool down, float x, float y) {}
    virtual void onMouseWheel(int delta) {}
    virtual void onKey(const KeyInput& key) {}
    // A close request from the window system (a close button, Alt+F4, a
    // session ending); false keeps the window open.
    virtual bool onCloseQuery() { return true; }

    // Makes the (hidden) window and the GL context, then calls onInitialise.
    void initialise();
    // Calls onFinalise, then frees every GL object and resource. Call it
    // before destroying a derived object: the destructor finalises too, but
    // by then the derived onFinalise can no longer run.
    void finalise();
    bool initialised() const;

    // Window. The caption may be set before initialise(); the window takes
    // it when it is made.
    void setCaption(const std::string& caption);
    // The match window itself (null before initialise and after finalise):
    // for tests that deliver real window events, and for screenshots.
    QWindow* window() const;
    void show();
    void hide();
    bool visible() const;
    void setCursorVisible(bool visible);
    // Shows the window and waits until its GL context exists (tests, tools).
    bool waitUntilReady(int timeoutMs = 5000);

    // Device parameters, taking effect with applyParameters(): the back
    // buffer is the size everything is drawn at; full screen covers the
    // screen and scales that buffer onto it.
    void setBackBufferSize(int width, int height);
    void setFullScreen(bool on);
    void applyParameters();
    int backBufferWidth() const;
    int backBufferHeight() const;

    // Timer.
    void setMaxFps(double fps);
    void setUpdateRate(double hz);
    void setTimerEnabled(bool on);
    bool timerEnabled() const;
    int fps() const;

    // Frame: the device, and present() to end the frame.
    Renderer& renderer();
    void present();
    // Runs one frame now (outside the timer) and returns it as an image
    // (screenshots, tests); a null image when the window is not ready.
    QImage grabFrame();
    // Runs one frame now without grabbing it (benchmarks).
    bool renderFrameNow();

    // Resource managers.
    TextureManager& textures();
    MeshManager& meshes();
    SoundManager& sounds();

    struct Impl;  // the window and loop, in engine_app.cpp

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kf
