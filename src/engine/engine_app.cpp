/*
 * Runs a Qt OpenGL window as the render target, and drives a fixed-rate update loop and a capped
 * frame loop from one single-shot precise timer. EngineApp::Impl owns the shared resource context,
 * the window, the resource managers and the renderer, and EngineWindow forwards Qt input, paint
 * and close events to EngineApp's handlers. Each frame goes through runFrame, which binds a target
 * and calls onRender, and the present call made during onRender ends the scene, grabs, scales and
 * swaps. initialise must come before show, waitUntilReady or any frame, and finalise deletes GL
 * objects with the window's context current.
 */
#include "engine/engine_app.h"

#include <optional>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWindow>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/frame_timer.h"
#include "engine/gl_functions.h"

namespace kf {

namespace {

// The same format goes to the resource context and the window: OpenGL 3.3 core, 24-bit depth,
// 8-bit stencil and double buffering.
QSurfaceFormat engineFormat() {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setVersion(3, 3);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    f.setSwapInterval(0);  // the loop caps the rate itself
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return f;
}

// Only the left, right and middle buttons act; thumb and other extra buttons
// are not reported at all.
std::optional<MouseButton> toButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

}  // namespace

class EngineWindow;

// Private state of EngineApp. It keeps the owner pointer so that window events and the timer can
// call the application's handlers.
struct EngineApp::Impl {
    EngineApp* app;
    QOpenGLContext resourceContext;
    QOffscreenSurface offscreen;
    std::unique_ptr<EngineWindow> window;
    TextureManager textures;
    MeshManager meshes;
    // Members are built in declaration order, so the textures exist before the renderer that takes
    // them and outlive it at destruction.
    SoundManager sounds{makeQtSoundBackend()};
    Renderer renderer{textures};
    QTimer timer;
    QElapsedTimer clock;
    FrameTimer frameTimer;
    FixedStep updates;
    // inFrame is true only while onRender runs inside runFrame. It blocks a second frame from
    // starting and makes present do nothing outside a frame.
    bool initialised = false, glReady = false, enabled = false, inFrame = false;
    // swapOnPresent and grabOnPresent are set by runFrame for each frame and read by present.
    bool swapOnPresent = true, grabOnPresent = false, cursorVisible = true;
    QImage grabbed;
    QString caption;
    // The back-buffer size the renderer draws at, independent of the window's size; mouse
    // positions are scaled to it.
    int bbWidth = 1024, bbHeight = 768;
    bool fullScreen = false;
    // Offscreen framebuffer used when the window's pixel size differs from the back buffer; 0
    // means none exists.
    uint32_t fbo = 0, fboColour = 0, fboDepth = 0;
    int fboWidth = 0, fboHeight = 0;

    explicit Impl(EngineApp* a) : app(a) {}
    // Milliseconds since the constructor started the clock, with sub-millisecond resolution.
    double nowMs() const { return double(clock.nsecsElapsed()) / 1e6; }
    void tick();
    void schedule();
    bool runFrame(bool swap, bool grab);
    void present();
    QSize windowPixels() const;
    bool bindTarget();
    void releaseTarget();
    Vec2f toBackBuffer(const QPointF& p) const;
};

class EngineWindow : public QOpenGLWindow {
public:
    // Shares objects with the resource context; NoPartialUpdate makes each paint redraw the whole
    // window.
    EngineWindow(QOpenGLContext* share, EngineApp::Impl* impl)
        : QOpenGLWindow(share, QOpenGLWindow::NoPartialUpdate), impl_(impl) {}

protected:
    // Qt calls this once the window's context exists. Only a successful renderer init sets
    // glReady, which runFrame requires and waitUntilReady polls for.
    void initializeGL() override {
        std::string error;
        if (!impl_->renderer.init(&error)) qWarning("kf_engine: %s", error.c_str());
        else impl_->glReady = true;
    }
    // Exposes outside the loop: draw a frame when the match runs, else black.
    void paintGL() override {
        // runFrame returns false when GL is not ready or a frame is already running, and the
        // window is then cleared to black instead.
        if (impl_->enabled && !impl_->inFrame && impl_->runFrame(false, false)) return;
        GlFunctions* f = gl();
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Qt gives positions in logical window units; they are scaled to back-buffer pixels.
        const Vec2f p = impl_->toBackBuffer(e->position());
        impl_->app->onMouseMove(p.x, p.y);
    }
    void mousePressEvent(QMouseEvent* e) override { button(e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { button(e, false); }
    // Only the vertical wheel delta is passed on, in Qt's eighths of a degree (120 per notch on a
    // common mouse).
    void wheelEvent(QWheelEvent* e) override { impl_->app->onMouseWheel(e->angleDelta().y()); }
    void keyPressEvent(QKeyEvent* e) override { key(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { key(e, false); }
    // A refused close keeps the window (and so the program) alive: the
    // application leaves the window its own way.
    void closeEvent(QCloseEvent* e) override {
        if (!impl_->app->onCloseQuery()) e->ignore();
    }

private:
    // Extra buttons stop here without any callback.
    void button(QMouseEvent* e, bool down) {
        const std::optional<MouseButton> b = toButton(e->button());
        if (!b) return;
        const Vec2f p = impl_->toBackBuffer(e->position());
        impl_->app->onMouseButton(*b, down, p.x, p.y);
    }
    void key(QKeyEvent* e, bool down) {
        KeyInput k;
        k.key = e->key();
        // The keypad flag lets the application tell keypad keys from main keys that give the same
        // Qt key.
        k.keypad = e->modifiers().testFlag(Qt::KeypadModifier);
        k.nativeScanCode = e->nativeScanCode();
        k.down = down;
        k.autoRepeat = e->isAutoRepeat();
        k.text = e->text().toStdString();
        impl_->app->onKey(k);
    }
    EngineApp::Impl* impl_;
};

// Size in device pixels (logical size times the device pixel ratio). Without a window it is the
// back-buffer size, so callers see an exact fit.
QSize EngineApp::Impl::windowPixels() const {
    return window ? window->size() * window->devicePixelRatio() : QSize(bbWidth, bbHeight);
}

// Uses the logical size, matching Qt's event positions, and max(1, ...) avoids division by zero
// for a zero-sized window. Example: with a 1024-wide back buffer and a 512-wide window, x 100
// becomes 200.
Vec2f EngineApp::Impl::toBackBuffer(const QPointF& p) const {
    const QSize w = window ? window->size() : QSize(bbWidth, bbHeight);
    return Vec2f(float(p.x() * bbWidth / std::max(1, w.width())),
                 float(p.y() * bbHeight / std::max(1, w.height())));
}

// Draws into the window directly when it has the back buffer's size, else
// into an offscreen buffer of that size that present() scales onto it.
bool EngineApp::Impl::bindTarget() {
    GlFunctions* f = gl();
    const QSize win = windowPixels();
    // Exact fit: the frame is drawn straight into the window's own framebuffer and needs no
    // scaling.
    if (win == QSize(bbWidth, bbHeight)) {
        f->glBindFramebuffer(GL_FRAMEBUFFER, window->defaultFramebufferObject());
        return false;
    }
    // The offscreen buffer is rebuilt only when it is missing or when the back buffer has changed
    // size since it was made.
    if (!fbo || fboWidth != bbWidth || fboHeight != bbHeight) {
        releaseTarget();
        f->glGenFramebuffers(1, &fbo);
        f->glGenRenderbuffers(1, &fboColour);
        f->glGenRenderbuffers(1, &fboDepth);
        f->glBindRenderbuffer(GL_RENDERBUFFER, fboColour);
        f->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, bbWidth, bbHeight);
        f->glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
        // Depth and stencil share one 24/8 renderbuffer, the same depths as the requested window
        // format.
        f->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, bbWidth, bbHeight);
        f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColour);
        f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
        fboWidth = bbWidth;
        fboHeight = bbHeight;
    }
    f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return true;
}

void EngineApp::Impl::releaseTarget() {
    GlFunctions* f = gl();
    // Does nothing without a buffer or without GL functions. Deletion needs the window's context
    // current, as in finalise and bindTarget.
    if (!fbo || !f) return;
    f->glDeleteFramebuffers(1, &fbo);
    f->glDeleteRenderbuffers(1, &fboColour);
    f->glDeleteRenderbuffers(1, &fboDepth);
    fbo = fboColour = fboDepth = 0;
}

bool EngineApp::Impl::runFrame(bool swap, bool grab) {
    // Refuses before initializeGL has succeeded, without a window, and from inside another frame.
    if (!glReady || !window || inFrame) return false;
    window->makeCurrent();
    // The result is not kept: present checks fbo and the window size itself.
    bindTarget();
    // The renderer always draws at back-buffer size, whichever target is bound.
    renderer.setTarget(bbWidth, bbHeight);
    // Every frame, including those from paintGL and grabFrame, is reported to the frame timer.
    frameTimer.frameStarted(nowMs());
    inFrame = true;
    swapOnPresent = swap;
    grabOnPresent = grab;
    // onRender is expected to call present. A frame that never calls it is neither swapped nor
    // grabbed.
    app->onRender();
    inFrame = false;
    // Cleared in case present was not called, so that a later frame is not grabbed.
    grabOnPresent = false;
    return true;
}

void EngineApp::Impl::present() {
    if (!inFrame) return;
    // Order: end the scene, read pixels if asked, scale onto the window, then swap.
    renderer.endScene();
    GlFunctions* f = gl();
    if (grabOnPresent) {
        QImage img(bbWidth, bbHeight, QImage::Format_RGBA8888);
        f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Pixels are read at back-buffer size, before any scaling blit onto the window.
        f->glReadPixels(0, 0, bbWidth, bbHeight, GL_RGBA, GL_UNSIGNED_BYTE, img.bits());
        // OpenGL rows run bottom-up, so the image is flipped vertically before conversion.
        grabbed = img.mirrored().convertToFormat(QImage::Format_RGB32);
        grabOnPresent = false;
    }
    const QSize win = windowPixels();
    // Scales the offscreen frame onto the window with linear filtering, then rebinds the fbo so
    // that drawing after present still lands in it.
    if (fbo && win != QSize(bbWidth, bbHeight)) {
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window->defaultFramebufferObject());
        f->glBlitFramebuffer(0, 0, bbWidth, bbHeight, 0, 0, win.width(), win.height(),
                             GL_COLOR_BUFFER_BIT, GL_LINEAR);
        f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    }
    // Only frames started with swap set are swapped here; for paintGL's frames QOpenGLWindow swaps
    // after paintGL returns.
    if (swapOnPresent) window->context()->swapBuffers(window.get());
}

void EngineApp::Impl::tick() {
    if (!enabled) return;
    const double now = nowMs();
    // Runs every update step due since the last tick, catching up after a late tick, before at
    // most one frame is drawn.
    for (int n = updates.stepsDue(now); n > 0; --n) app->onUpdate();
    // A frame is drawn only once the frame timer says it is due; otherwise the tick just rearms
    // the timer.
    if (frameTimer.msUntilDue(now) <= 0) runFrame(true, false);
    schedule();
}

// A timer for the bulk of the wait, then zero-interval ticks for the last
// millisecond: QTimer alone is only accurate to about a millisecond.
void EngineApp::Impl::schedule() {
    if (!enabled) return;
    // Until GL is ready, ticks every 5 ms without timing frames.
    if (!glReady) {
        timer.start(5);
        return;
    }
    const double wait = frameTimer.msUntilDue(nowMs());
    // Example: a 7.3 ms wait starts a 6 ms timer, and any wait up to 1.5 ms starts a zero timer
    // that fires on the next pass of the event loop.
    timer.start(wait > 1.5 ? int(wait - 1.0) : 0);
}

EngineApp::EngineApp() : impl_(std::make_unique<Impl>(this)) {
    impl_->clock.start();
    impl_->timer.setSingleShot(true);
    impl_->timer.setTimerType(Qt::PreciseTimer);
    // The single-shot timer is the only driver of tick, and schedule rearms it at the end of each
    // tick.
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { impl_->tick(); });
}

EngineApp::~EngineApp() {
    // Tears down only when initialise has run.
    if (impl_->initialised) finalise();
}

// Mesa's software rasteriser allocates and frees large vertex buffers in
// every draw; with glibc's default trimming each frame then returns the heap
// top to the kernel and faults it back in (a third of the figures' frame
// time). Keeping the top of the heap avoids that.
static void keepHeapTop() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

void EngineApp::initialise() {
    // Calls after the first do nothing.
    if (impl_->initialised) return;
    keepHeapTop();
    Impl& d = *impl_;
    const QSurfaceFormat fmt = engineFormat();
    d.resourceContext.setFormat(fmt);
    // A failed context is only warned about and initialisation carries on. glReady then stays
    // false unless the renderer's init later succeeds.
    if (!d.resourceContext.create()) qWarning("kf_engine: no OpenGL 3.3 context");
    d.offscreen.setFormat(d.resourceContext.format());
    d.offscreen.create();
    setResourceContext(&d.resourceContext, &d.offscreen);
    d.window = std::make_unique<EngineWindow>(&d.resourceContext, &d);
    d.window->setFormat(fmt);
    // Frameless window sized to the back buffer; it stays hidden until show or waitUntilReady.
    d.window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    d.window->resize(d.bbWidth, d.bbHeight);
    d.window->setTitle(d.caption);
    // Applies a cursor choice made before initialise.
    if (!d.cursorVisible) d.window->setCursor(Qt::BlankCursor);
    d.initialised = true;
    // The application's hook runs last, with the window and managers in place but GL possibly not
    // ready yet.
    onInitialise();
}

void EngineApp::finalise() {
    Impl& d = *impl_;
    if (!d.initialised) return;
    // The timer stops first so that no tick runs during teardown, and the application then
    // releases its own state before the engine's is freed.
    setTimerEnabled(false);
    onFinalise();
    d.sounds.stopAll();
    // GL objects are deleted only with the window's context current, and only when GL was ready.
    if (d.window && d.glReady) {
        d.window->makeCurrent();
        d.releaseTarget();
        d.renderer.destroy();
    }
    // Meshes and textures are released after the renderer and before the window and its context go
    // away.
    d.meshes.releaseAll();
    d.textures.releaseAll();
    d.window.reset();
    d.glReady = false;
    d.initialised = false;
    // Drops the resource context if it is still current on this thread.
    if (QOpenGLContext::currentContext() == &d.resourceContext) d.resourceContext.doneCurrent();
    setResourceContext(nullptr, nullptr);
}

bool EngineApp::initialised() const { return impl_->initialised; }

void EngineApp::setCaption(const std::string& caption) {
    impl_->caption = QString::fromStdString(caption);
    if (impl_->window) impl_->window->setTitle(impl_->caption);
}

QWindow* EngineApp::window() const { return impl_->window.get(); }

// Full screen ignores the back-buffer size. Otherwise the window is sized to the back buffer and
// centred on its screen's available area.
void EngineApp::show() {
    Impl& d = *impl_;
    if (!d.window) return;
    if (d.fullScreen) {
        d.window->showFullScreen();
        return;
    }
    d.window->resize(d.bbWidth, d.bbHeight);
    if (QScreen* s = d.window->screen()) {
        const QRect r = s->availableGeometry();
        d.window->setPosition(r.center() - QPoint(d.bbWidth / 2, d.bbHeight / 2));
    }
    d.window->showNormal();
}

void EngineApp::hide() {
    if (impl_->window) impl_->window->hide();
}

bool EngineApp::visible() const { return impl_->window && impl_->window->isVisible(); }

void EngineApp::setCursorVisible(bool on) {
    impl_->cursorVisible = on;
    if (!impl_->window) return;
    if (on) impl_->window->unsetCursor();
    else impl_->window->setCursor(Qt::BlankCursor);
}

// Shows the window if needed and runs the event loop in slices of up to 10 ms until initializeGL
// succeeds or the timeout passes.
bool EngineApp::waitUntilReady(int timeoutMs) {
    if (!impl_->window) return false;
    if (!visible()) show();
    QElapsedTimer t;
    t.start();
    while (!impl_->glReady && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return impl_->glReady;
}

void EngineApp::setBackBufferSize(int width, int height) {
    // Each side is clamped to at least 1 pixel. The renderer uses the new size from the next
    // frame, and the window follows on show or applyParameters.
    impl_->bbWidth = std::max(1, width);
    impl_->bbHeight = std::max(1, height);
}

void EngineApp::setFullScreen(bool on) { impl_->fullScreen = on; }

void EngineApp::applyParameters() {
    // A visible window is shown again to apply full screen and size; a hidden one is only resized.
    if (visible()) show();
    else if (impl_->window) impl_->window->resize(impl_->bbWidth, impl_->bbHeight);
}

int EngineApp::backBufferWidth() const { return impl_->bbWidth; }
int EngineApp::backBufferHeight() const { return impl_->bbHeight; }

void EngineApp::setMaxFps(double fps) { impl_->frameTimer.setMaxFps(fps); }
void EngineApp::setUpdateRate(double hz) { impl_->updates.setRate(hz); }

void EngineApp::setTimerEnabled(bool on) {
    Impl& d = *impl_;
    // A repeated call with the same state does nothing, so the timers are not reset.
    if (on == d.enabled) return;
    d.enabled = on;
    if (on) {
        // Both timers restart from now, so time spent disabled produces no burst of catch-up
        // updates.
        d.frameTimer.reset(d.nowMs());
        d.updates.reset(d.nowMs());
        d.schedule();
    } else {
        d.timer.stop();
    }
}

bool EngineApp::timerEnabled() const { return impl_->enabled; }
int EngineApp::fps() const { return impl_->frameTimer.fps(); }

Renderer& EngineApp::renderer() { return impl_->renderer; }
void EngineApp::present() { impl_->present(); }

QImage EngineApp::grabFrame() {
    // Cleared first, so an empty image comes back when no frame could run or onRender never called
    // present.
    impl_->grabbed = QImage();
    impl_->runFrame(true, true);
    return impl_->grabbed;
}

// Draws and swaps one frame outside the timer; returns false when no frame could start.
bool EngineApp::renderFrameNow() { return impl_->runFrame(true, false); }

TextureManager& EngineApp::textures() { return impl_->textures; }
MeshManager& EngineApp::meshes() { return impl_->meshes; }
SoundManager& EngineApp::sounds() { return impl_->sounds; }

}  // namespace kf
