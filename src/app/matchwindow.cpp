/*
 * Runs the match window on the engine application. The constructor prepares the frame's steps and
 * registers the window for chat, and initEngine sets up the renderer. Each rendered frame draws
 * through the camera worked out at the end of the frame before. startLocalMatch sets up a practice
 * or tutorial match and enters the window. Leaving restores windowed mode and the cursor, saves
 * the camera presets, hides the window and tells the host, whose matchLeft brings back the lobby.
 * Mouse and key events are turned into the form handlers' calls, with Qt keys mapped to virtual
 * keys and text to code-page bytes.
 */
#include "app/matchwindow.h"

#include "chat/ingamechat.h"
#include "config/camerapresets.h"
#include "config/qtkeys.h"
#include "config/settings.h"
#include "core/cp1252.h"
#include "core/ingamedata.h"
#include "core/log.h"
#include "core/owndata.h"
#include "core/practiceworld.h"
#include "core/vkeys.h"
#include "input/controls.h"
#include "match/tutorial.h"
#include "proto/wirevalues.h"
#include "render/assets.h"
#include "render/drawing.h"
#include "render/figures.h"
#include "render/hud.h"
#include "render/kits.h"
#include "render/scene.h"
#include "view/camera.h"
#include "view/hudlogic.h"

namespace kf {

void TMatchAssets::startAssetLoading() { kf::startAssetLoading(settings.preloadAssets); }

void TMatchAssets::markAllAssetsLoaded() { kf::markAllAssetsLoaded(); }

TMyApp::TMyApp(TMatchHost& host) : host_(host) {
    makeFrameSteps();
    setCaption(std::string("Kickfield ") + clientVersion);
    chatPlaces.matchWindow = this;
}

TMyApp::~TMyApp() {
    // A newer match window may have taken the chat slot since; only this window's own registration
    // is cleared.
    if (chatPlaces.matchWindow == this) chatPlaces.matchWindow = nullptr;
    renderContext = {};
}

// --- engine set-up and the frame -------------------------------------------

void TMyApp::onInitialise() { initEngine(); }

void TMyApp::initEngine() {
    setMaxFps(59);
    renderContext = {&renderer(), &textures()};
    assetManagers = {&textures(), &meshes(), &sounds()};
    // Drawing works in 1024x768 virtual coordinates whatever the back buffer's real size.
    renderer().setVirtualScreen(1024, 768);
    // The HUD and the match screens lie over the whole 3D frame, whatever the step order.
    renderer().setOverlayLast(true);
    if (settings.lightning) {
        renderer().setAmbient({170, 170, 170, 255});
        renderer().setDirectionalLight(Vec3(-1, 1, -1), {255, 255, 255, 255});
        renderer().setLighting(true);
    } else {
        renderer().setLighting(false);
    }
}

void TMyApp::onFinalise() {
    gameModels = TGameModels{};
    renderContext = {};
}

void TMyApp::onRender() { renderFrame(); }

void TMyApp::renderFrame() {
    // The hook sees the number before the increment, so the first frame is reported as 0.
    if (beforeFrame) beforeFrame(frame_);
    ++frame_;
    Renderer& r = renderer();
    r.clear({0, 0, 0, 255}, 1.0f);
    r.beginScene();
    // camera_ still holds the view computed at the end of the previous frame, so the pick and the
    // drawing both use the camera this frame is drawn through.
    r.setCamera(camera_);
    pickPitchPoint(cursorX_, cursorY_);
    matchFrame(steps_, TFrameView{settings.hideChat, settings.hideRadar});
    // Worked out after the frame's steps have run, and kept in camera_ for the next frame.
    const TCameraView v = updateCamera();
    camera_.fov = float(v.fov);
    camera_.aspect = float(v.aspect);
    camera_.zNear = float(v.nearPlane);
    camera_.zFar = float(v.farPlane);
    camera_.eye = Vec3(float(v.eye[0]), float(v.eye[1]), float(v.eye[2]));
    camera_.target = Vec3(float(v.target[0]), float(v.target[1]), float(v.target[2]));
    camera_.up = Vec3(float(v.up[0]), float(v.up[1]), float(v.up[2]));
    present();  // ends the scene
}

// --- entering and leaving ----------------------------------------------------

bool TMyApp::startLocalMatch(int stage) {
    if (!assetsLoaded()) {
        host_.showMessage(std::string(kStillLoading));
        return false;
    }
    // While set, matchWindowVisible is true although the window is still hidden, so the practice
    // hint lines below go to the match chat.
    entering_ = true;
    clearChatHistory();
    beginLocalMatch(stage, ownData.username);
    settings.plainKits = true;
    if (stage == 0) {
        showChatLine(kInfoSender, "", kHintRecall, chatInfo);
        showChatLine(kInfoSender, "", kHintCorner, chatInfo);
    }
    // A 1x1 black shoe texture is built for local matches.
    buildShoeTexture(textures(), 1, 1, {0, 0, 0});
    randomizeAdboards();
    enterMatchWindow();
    entering_ = false;
    return true;
}

void TMyApp::enterMatchWindow() {
    applyClickSizes();
    // Each side falls back on its own: a width of 0 with a height of 900 gives 1024x900.
    setBackBufferSize(settings.resolutionWidth > 0 ? settings.resolutionWidth : 1024,
                      settings.resolutionHeight > 0 ? settings.resolutionHeight : 768);
    setFullScreen(!windowed_);
    applyParameters();
    crowdCountdown = 0;
    show();
    setTimerEnabled(true);
    setCursorVisible(false);
}

void TMyApp::leaveMatchWindow() {
    // Sounds and the frame timer stop before the window hides; matchLeft comes last, so the lobby
    // reappears only after the match window is gone.
    stopAllSounds();
    setTimerEnabled(false);
    ingamedata.practice = false;
    ingamedata.menuOpen = false;
    setFullScreen(false);
    applyParameters();
    setCursorVisible(true);
    saveCameraPresets();
    hide();
    host_.matchLeft();
}

void TMyApp::leaveMatch() {
    // Online, the leave message and the closing of the game-server link come with the network layer.
    leaveMatchWindow();
}

void TMyApp::stopSpectatorPing() { logLine("Spectator ping: no game-server link to stop it on"); }

void TMyApp::sendChange() { logLine("Change side: no game-server link to send it on"); }

void TMyApp::sendReady() { logLine("Ready: no game-server link to send it on"); }

void TMyApp::tutorialBack() {
    practiceWorld.stageDone = false;
    leaveMatchWindow();
}

void TMyApp::applyClickSizes() {
    // A texture reported with width 0 leaves the previous click size in place.
    auto size = [](const char* name, double& w, double& h) {
        if (textureWidth(name) > 0) {
            w = textureWidth(name);
            h = textureHeight(name);
        }
    };
    size("ready", clickSizes.buttonW, clickSizes.buttonH);
    size("editSmall", clickSizes.targetBoxW, clickSizes.targetBoxH);
    size("editBig", clickSizes.textBoxW, clickSizes.textBoxH);
}

// --- input -------------------------------------------------------------------

void TMyApp::onMouseMove(float x, float y) {
    cursorX_ = x;
    cursorY_ = y;
    formMouseMove(int(x), int(y), backBufferWidth(), backBufferHeight());
}

void TMyApp::onMouseButton(MouseButton b, bool down, float x, float y) {
    // The cursor moves first, so the press or release acts where the button was used.
    onMouseMove(x, y);
    if (down) {
        formMouseDown(b);
    } else {
        formMouseUp(b);
        if (b == MouseButton::Left) formClick(*this);  // a click is a left press and release
    }
}

void TMyApp::onMouseWheel(int delta) { formMouseWheel(delta); }

void TMyApp::onKey(const KeyInput& k) {
    const int vk = virtualKeyFromQt(k.key, k.keypad, k.nativeScanCode);
    if (!k.down) {
        // Auto-repeated releases are ignored, and so is any key without a virtual-key code.
        if (!k.autoRepeat && vk) formKeyUp(vk);
        return;
    }
    if (vk) formKeyDown(vk, *this);
    // Backspace sends one '\b' and skips the event's text, so the character is not typed twice.
    if (vk == vkBack) {
        formKeyPress('\b');
        return;
    }
    // Each code-page byte of the text is typed separately; a key with no virtual code can still
    // type text here.
    for (char c : utf8ToCp1252(k.text)) formKeyPress(c);
}

void TMyApp::onKey(int qtKey, bool down, bool autoRepeat, const std::string& text) {
    // Keypad and scan-code fields keep their defaults.
    KeyInput k;
    k.key = qtKey;
    k.down = down;
    k.autoRepeat = autoRepeat;
    k.text = text;
    onKey(k);
}

bool TMyApp::onCloseQuery() { return formCloseQuery(); }

// --- the frame's steps ---------------------------------------------------------

// The drawing steps of matchFrame; extrapolation and the input datagram come
// with online matches.
void TMyApp::makeFrameSteps() {
    TFrameSteps& s = steps_;
    // The crowd upkeep step plays sound 0.
    s.crowdUpkeep = [] { playSound(0); };
    s.waitingScreen = renderWaitingScreen;
    s.statsScreen = renderStatsScreen;
    s.tutorialDone = renderTutorialDone;
    s.renderGrass = renderGrass;
    s.renderShadows = renderShadows;
    s.tutorialStep = renderTutorialStep;
    s.renderBall = renderBall;
    s.renderPlayers = renderPlayers;
    s.renderBenches = renderBenches;
    s.renderAdboards = renderAdboards;
    s.renderNets = renderNets;
    s.renderStadium = renderStadium;
    s.renderPowerBar = renderPowerBar;
    s.renderScoreBoard = renderScoreBoard;
    s.renderRadar = renderRadar;
    s.renderMenu = renderMenu;
    s.renderChat = renderChatOverlay;
    s.renderMessages = renderMessages;
    s.renderCursor = renderCursor;
    // The overlay step draws the debug lines and passes them the current frame rate.
    s.renderOverlays = [this] { renderDebugLines(fps()); };
}

}  // namespace kf
