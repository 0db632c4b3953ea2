#pragma once
// The match window: our engine application object with the game's render
// callback, the frame's steps, and entering and leaving free practice, the
// tutorial and (later) online matches.

#include <functional>
#include <string>

#include "engine/engine_app.h"
#include "engine/renderer.h"
#include "input/controls.h"
#include "chat/ingamechat.h"
#include "master/masterclient.h"
#include "match/framedriver.h"

namespace kf {

// The match window's assets as the lobby's session starts them: on the first
// greeting, on loader threads unless the settings preload them.
class TMatchAssets final : public TAssetLoading {
public:
    void startAssetLoading() override;
    void markAllAssetsLoaded() override;
};

// The program around the match window: what follows leaving it (the lobby
// shows itself again; without a lobby the program ends) and how a message
// reaches the user.
class TMatchHost {
public:
    virtual void matchLeft() = 0;
    virtual void showMessage(const std::string& text) = 0;

protected:
    ~TMatchHost() = default;
};

class TMyApp : public EngineApp, private TMatchChatView, private TMatchActions {
public:
    explicit TMyApp(TMatchHost& host);
    ~TMyApp() override;

    // Free practice (stage 0) or the tutorial (stage 1); false with the
    // "Still loading" message while the assets load.
    bool startLocalMatch(int stage);
    // The leave action and the tutorial's back action.
    void leaveMatch();
    void tutorialBack() override;

    // Called at the start of every frame with its number (input scripts).
    std::function<void(long frame)> beforeFrame;

    // Full screen at the configured resolution, as players get it; tests and
    // side-by-side clients may ask for a plain window instead.
    void setWindowed(bool on) { windowed_ = on; }

    // The camera the next frame looks through (set at the end of a frame).
    const Camera& nextCamera() const { return camera_; }
    // The cursor in back-buffer pixels (the pick uses it).
    float cursorX() const { return cursorX_; }
    float cursorY() const { return cursorY_; }

    // Engine callbacks.
    void onInitialise() override;
    void onRender() override;
    void onFinalise() override;
    void onMouseMove(float x, float y) override;
    void onMouseButton(MouseButton b, bool down, float x, float y) override;
    void onMouseWheel(int delta) override;
    void onKey(const KeyInput& key) override;
    bool onCloseQuery() override;
    // A key by its Qt code alone, with no scan code (input scripts).
    void onKey(int qtKey, bool down, bool autoRepeat, const std::string& text);

private:
    // Lines shown while the window is being entered (the practice hints) belong to it too.
    bool matchWindowVisible() override { return entering_ || visible(); }
    // The buttons' and keys' actions; those of an online match wait for the
    // game-server link and are logged until then.
    void leave() override { leaveMatch(); }
    void stopSpectatorPing() override;
    void sendChange() override;
    void sendReady() override;
    void initEngine();
    void renderFrame();
    void enterMatchWindow();
    void leaveMatchWindow();
    void applyClickSizes();
    void makeFrameSteps();

    TMatchHost& host_;
    TFrameSteps steps_;
    Camera camera_;
    long frame_ = 0;
    float cursorX_ = 512, cursorY_ = 384;
    bool windowed_ = false;
    bool entering_ = false;
};

}  // namespace kf
