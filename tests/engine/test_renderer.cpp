// Draws into the real window under Xvfb and checks pixels where the scene
// should be, always with tolerances: the software rasteriser's exact bytes
// are not part of the contract.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <thread>

#include "engine/engine_app.h"
#include "engine/gltf_loader.h"
#include "testkit.h"

namespace kf {
namespace {

// π/2 and π as floats, for the strip's rotations about x and z.
constexpr float halfPi = 1.5707964f;
constexpr float pi = 3.14159265f;
// The back buffer size, used both for the grabbed frames and for projecting model points to
// pixels.
constexpr int W = 640, H = 480;

// Each render clears to black, begins the scene, runs the test's optional draw hook and presents.
// The renders counter lets the timer test count frames.
class TestApp : public EngineApp {
public:
    std::function<void()> draw;
    int renders = 0;
    void onRender() override {
        ++renders;
        Renderer& r = renderer();
        r.clear(Rgba{0, 0, 0, 255});
        r.beginScene();
        if (draw) draw();
        present();
    }
};

// One TestApp serves the whole suite: it is created, made ready and given the strip mesh and two
// textures in SetUpTestSuite, and deleted in TearDownTestSuite. Each test gets a new strip
// instance, so visibility, animation and texture changes stay within that test.
class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testkit::ensureGuiApp(true);
        app_ = new TestApp;
        app_->setBackBufferSize(W, H);
        app_->initialise();
        // Meshes and textures are registered only after the app reports it is ready.
        ASSERT_TRUE(app_->waitUntilReady());
        const std::string path = testkit::tempPath("strip_renderer.glb");
        ASSERT_TRUE(testkit::writeSkinnedStripGlb(path));
        std::string error;
        // The mesh is registered as "strip"; SetUp creates its instances from that name.
        ASSERT_TRUE(app_->meshes().load("strip", path, &error)) << error;
        Image green(16, 16, Rgba{0, 255, 0, 255});
        app_->textures().create("green", green);
        Image yellow(8, 8, Rgba{255, 255, 0, 255});
        // "green" (16 x 16) and "yellow" (8 x 8) are later looked up with find().
        app_->textures().create("yellow", yellow);
    }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(app_, nullptr);
        strip_ = app_->meshes().createInstance("strip");
        ASSERT_NE(strip_, nullptr);
        strip_->setNodeCulling(false);
    }

    // Camera preset 1 around the centre spot.
    static Camera camera() {
        Camera c;
        c.fov = 0.6f;
        c.aspect = float(W) / H;
        c.eye = {0, 5.64f, 7.5f};
        c.target = {0, 0.45f, 0};
        c.up = {0, -1, 0};
        return c;
    }
    // The strip 0.8 tall standing at the centre spot, facing the camera.
    static Mat4 stripWorld(float rotZ = 0) { return worldMatrix(0.004f, halfPi, rotZ, Vec3(0)); }

    // Installs a hook that sets the camera, turns the virtual screen off with (0, 0) and runs the
    // test's drawing, then grabs one frame. The hook captures draw by reference, so it is cleared
    // before returning; any later render draws only the clear.
    QImage frame(const std::function<void(Renderer&)>& draw) {
        app_->draw = [&] {
            Renderer& r = app_->renderer();
            r.setCamera(camera());
            r.setVirtualScreen(0, 0);
            draw(r);
        };
        QImage img = app_->grabFrame();
        app_->draw = nullptr;
        EXPECT_EQ(img.size(), QSize(W, H));
        return img;
    }
    // Pixel where a model point of the strip appears.
    static QPoint where(const Vec3& model, float rotZ = 0) {
        Vec2f px;
        const Camera c = camera();
        EXPECT_TRUE(projectToScreen(transformPoint(stripWorld(rotZ), model), W, H, c.view(),
                                    c.projection(), &px));
        return QPoint(int(px.x), int(px.y));
    }

    static TestApp* app_;
    std::unique_ptr<MeshInstance> strip_;
};
TestApp* RendererTest::app_ = nullptr;

// Loose colour thresholds, since exact rasteriser output is not checked.
bool isRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; }
bool isBlue(QRgb c) { return qBlue(c) > 150 && qRed(c) < 80 && qGreen(c) < 80; }
bool isGreen(QRgb c) { return qGreen(c) > 150 && qRed(c) < 80 && qBlue(c) < 80; }
bool isBlack(QRgb c) { return qRed(c) < 30 && qGreen(c) < 30 && qBlue(c) < 30; }

// QRect's right() and bottom() are inclusive, so every pixel of r is visited; grey above 160
// counts as bright.
int brightPixels(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) > 160) ++n;
    return n;
}

TEST_F(RendererTest, SkinnedMeshIsTexturedPosedAndTheRightWayRound) {
    strip_->setAnimation("standing", 0);
    const QImage rest = frame([&](Renderer& r) { r.drawMesh(*strip_, stripWorld()); });
    // Saved only for looking at by hand; nothing reads the file.
    rest.save(QString::fromStdString(testkit::tempPath("engine_strip_rest.png")));
    // Model -x is the red half; world +x (model +x) must be on the screen's right.
    const QPoint left = where({-35, 60, 0}), right = where({35, 60, 0});
    EXPECT_LT(left.x(), right.x());
    EXPECT_TRUE(isRed(rest.pixel(left))) << std::hex << rest.pixel(left);
    EXPECT_TRUE(isBlue(rest.pixel(right))) << std::hex << rest.pixel(right);
    const QPoint topLeft = where({-35, 190, 0});
    EXPECT_TRUE(isRed(rest.pixel(topLeft)));
    // x -90 lies beyond the strip's half-width of 50.
    EXPECT_TRUE(isBlack(rest.pixel(where({-90, 60, 0})))) << "beside the strip";

    // "run" at frame 30 moves the upper joint 100 units along +x.
    ASSERT_TRUE(strip_->setAnimation("run", 30));
    const QImage moved = frame([&](Renderer& r) { r.drawMesh(*strip_, stripWorld()); });
    EXPECT_TRUE(isBlack(moved.pixel(topLeft))) << "the top has left its rest place";
    EXPECT_TRUE(isRed(moved.pixel(where({65, 190, 0})))) << "and shows up 100 units to the right";
    EXPECT_TRUE(isRed(moved.pixel(where({-35, 10, 0})))) << "the feet stay";
}

TEST_F(RendererTest, NodesHideAndMaterialsTakeInstanceTextures) {
    strip_->setAnimation("standing", 0);
    // The ball square sits at y 150 and at z -1, in front of the strip.
    const QPoint ball = where({0, 150, -1});
    const QImage shown = frame([&](Renderer& r) { r.drawMesh(*strip_, stripWorld()); });
    EXPECT_TRUE(isGreen(shown.pixel(ball))) << std::hex << shown.pixel(ball);
    strip_->showNode("ball", false);
    const QImage hidden = frame([&](Renderer& r) { r.drawMesh(*strip_, stripWorld()); });
    EXPECT_FALSE(isGreen(hidden.pixel(ball)));
    strip_->showNode("ball", true);

    // Replaces material 0's texture on this instance, so the red half must now read as yellow:
    // strong red and green, little blue.
    strip_->setMaterialTexture(0, app_->textures().find("yellow"));
    const QImage dressed = frame([&](Renderer& r) { r.drawMesh(*strip_, stripWorld()); });
    const QRgb c = dressed.pixel(where({-35, 60, 0}));
    EXPECT_TRUE(qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < 80) << std::hex << c;
}

TEST_F(RendererTest, AModelRegisteredOnALoaderThreadIsDrawn) {
    // Parsing and add() run on another thread; the thread is joined before the instance is created
    // and drawn here. A failed parse skips add(), and the ASSERT below then fails.
    std::thread loader([] {
        MeshData data;
        std::string error;
        if (parseGltfFile(testkit::tempPath("strip_renderer.glb"), &data, &error))
            app_->meshes().add("threaded", std::move(data));
    });
    loader.join();
    std::unique_ptr<MeshInstance> inst = app_->meshes().createInstance("threaded");
    ASSERT_NE(inst, nullptr);
    const QImage img = frame([&](Renderer& r) { r.drawMesh(*inst, stripWorld()); });
    EXPECT_TRUE(isBlue(img.pixel(where({35, 60, 0}))));
}

TEST_F(RendererTest, BackFacesAreCulledAndLightingDarkens) {
    strip_->setAnimation("standing", 0);
    const QPoint centre = where({0, 60, 0});
    // A rotation of π about z turns the strip away from the camera, so with back-face culling on
    // nothing is drawn at its centre.
    const QImage away = frame([&](Renderer& r) { r.drawMesh(*strip_, stripWorld(pi)); });
    EXPECT_TRUE(isBlack(away.pixel(centre))) << "turned away: back face culled";
    const QImage twoSided = frame([&](Renderer& r) {
        // Culling is turned off only for this draw and turned back on, so later frames in the
        // suite still cull.
        r.setBackfaceCulling(false);
        r.drawMesh(*strip_, stripWorld(pi));
        r.setBackfaceCulling(true);
    });
    EXPECT_FALSE(isBlack(twoSided.pixel(centre)));

    const QPoint left = where({-35, 60, 0});
    const QImage lit = frame([&](Renderer& r) {
        // Lighting is switched on for this draw alone and switched off at the end of the hook.
        r.setLighting(true);
        r.setAmbient(Rgba{170, 170, 170, 255});
        r.setDirectionalLight(Vec3(-1, 1, -1), Rgba{255, 255, 255, 255});
        r.drawMesh(*strip_, stripWorld());
        r.setLighting(false);
    });
    // The strip faces +y, away from the light: ambient only, 170/255 of red.
    EXPECT_NEAR(qRed(lit.pixel(left)), 170, 25);
    // The texture here is red, so green stays low whether or not the light reaches it.
    EXPECT_LT(qGreen(lit.pixel(left)), 40);
}

TEST_F(RendererTest, GroundQuadsSpritesAndText) {
    const TextureHandle green = app_->textures().find("green");
    // Loading a missing file still returns a handle, which the test uses to check that an empty
    // texture draws nothing.
    const TextureHandle missing = app_->textures().load("missing", testkit::tempPath("nope.png"));
    const Camera c = camera();
    Vec2f quadCentre, missingCentre;
    ASSERT_TRUE(projectToScreen({1.5f, 0, 0}, W, H, c.view(), c.projection(), &quadCentre));
    ASSERT_TRUE(projectToScreen({-1.5f, 0, 0}, W, H, c.view(), c.projection(), &missingCentre));
    Font* font = nullptr;
    const QImage img = frame([&](Renderer& r) {
        r.drawQuad(green, {Vec3(1.3f, -0.2f, 0), Vec3(1.7f, -0.2f, 0), Vec3(1.7f, 0.2f, 0),
                           Vec3(1.3f, 0.2f, 0)});
        r.drawQuad(missing, {Vec3(-1.7f, -0.2f, 0), Vec3(-1.3f, -0.2f, 0), Vec3(-1.3f, 0.2f, 0),
                             Vec3(-1.7f, 0.2f, 0)});
        // From here on positions are in a 1024 x 768 virtual screen on the 640 x 480 buffer, a
        // scale of 0.625. The sprite at (512, 384) therefore covers pixels 320..330 x 240..250,
        // and the rect covers about 562..594 x 437..456.
        r.setVirtualScreen(1024, 768);
        r.drawSprite(green, 512, 384);  // 16 x 16 units: 10 x 10 pixels here
        r.drawSprite(missing, 100, 600);
        r.drawRect(Rect{900, 700, 50, 30}, Rgba{0, 0, 255, 255});
        r.setSampler(Sampler::Point);
        font = &r.font("Verdana", 16);
        r.printText(*font, 20, 20, "Kickfield", white);
        r.setSampler(Sampler::Anisotropic);
    });
    img.save(QString::fromStdString(testkit::tempPath("engine_2d.png")));
    EXPECT_TRUE(isGreen(img.pixel(int(quadCentre.x), int(quadCentre.y))));
    EXPECT_TRUE(isBlack(img.pixel(int(missingCentre.x), int(missingCentre.y)))) << "empty texture draws nothing";
    // Inside the sprite; the two points that follow lie just outside its top-left and bottom-right
    // corners.
    EXPECT_TRUE(isGreen(img.pixel(325, 245)));
    EXPECT_TRUE(isBlack(img.pixel(318, 238)));
    EXPECT_TRUE(isBlack(img.pixel(332, 252)));
    // (100, 600) virtual is about (62, 375) in pixels, so (67, 380) lies inside where the missing
    // sprite would be.
    EXPECT_TRUE(isBlack(img.pixel(67, 380))) << "missing sprite";
    EXPECT_TRUE(isBlue(img.pixel(590, 450)));
    const int textWidth = int(font->width("Kickfield"));
    EXPECT_GT(textWidth, 40);
    EXPECT_GT(brightPixels(img, QRect(20, 20, textWidth, 20)), 40) << "the text is there";
    // Starting 4 pixels past the measured width there must be no bright pixels, and none in the
    // band below the text.
    EXPECT_EQ(brightPixels(img, QRect(20 + textWidth + 4, 20, 60, 20)), 0) << "and ends where measured";
    EXPECT_EQ(brightPixels(img, QRect(20, 50, textWidth, 20)), 0);
}

// For each ground point, projects it to a pixel, builds the pick ray through that pixel and
// intersects the field plane; the hit must land within 1e-3 of the point. setTarget gives the
// renderer the size for projection and picking without drawing.
TEST_F(RendererTest, PickRayFindsTheGroundPointUnderThePixel) {
    auto field = std::make_shared<MeshData>();
    field->nodes.resize(1);
    std::vector<MeshVertex> v(4);
    v[0].pos = {-50, 0, -50};
    v[1].pos = {50, 0, -50};
    v[2].pos = {50, 0, 50};
    v[3].pos = {-50, 0, 50};
    field->addPrimitive(v, {0, 1, 2, 0, 2, 3}, 0, 0);
    field->materials.resize(1);
    ASSERT_TRUE(field->finish());
    MeshInstance pick(field);
    const Mat4 world = worldMatrix(Vec3(0.2f, 0.01f, 0.2f), halfPi, 0, Vec3(0, 0, -0.01f));
    Renderer& r = app_->renderer();
    r.setCamera(camera());
    r.setTarget(W, H);
    for (const Vec3 target : {Vec3(0, 0, -0.01f), Vec3(2.5f, -3, -0.01f), Vec3(-1, 4, -0.01f)}) {
        Vec2f px;
        ASSERT_TRUE(r.projectToScreen(target, &px));
        const Ray ray = r.pickRay(px.x, px.y);
        float d = 0;
        ASSERT_TRUE(pick.intersectRay(world, ray, &d));
        const Vec3 hit = ray.origin + d * ray.dir;
        EXPECT_NEAR(hit.x, target.x, 1e-3f);
        EXPECT_NEAR(hit.y, target.y, 1e-3f);
    }
}

TEST_F(RendererTest, FullScreenScalesTheBackBufferOntoTheScreen) {
    strip_->setAnimation("standing", 0);
    // After switching to full screen, events are processed for 500 ms so the window can change
    // before the grab.
    app_->setFullScreen(true);
    app_->applyParameters();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QImage img = frame([&](Renderer& r) { r.drawMesh(*strip_, stripWorld()); });
    // The frame is still grabbed at back-buffer size and the strip is at the same pixel, so full
    // screen does not change back-buffer coordinates. Windowed mode is restored afterwards.
    EXPECT_EQ(img.size(), QSize(W, H)) << "drawn at the back buffer's size";
    EXPECT_TRUE(isRed(img.pixel(where({-35, 60, 0}))));
    app_->setFullScreen(false);
    app_->applyParameters();
}

TEST_F(RendererTest, TheTimerCapsTheFrameRate) {
    app_->renders = 0;
    // Runs the app's own timer for 1.5 s while processing events.
    app_->setTimerEnabled(true);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    app_->setTimerEnabled(false);
    const int renders = app_->renders;
    EXPECT_GT(renders, 0);
    // Allows 59 frames per elapsed second plus 2; for 1500 ms that is 88 + 2 = 90.
    EXPECT_LE(renders, int(59 * t.elapsed() / 1000.0) + 2) << "at most 59 frames a second";
    EXPECT_LE(app_->fps(), 59);
    const int after = app_->renders;
    t.restart();
    while (t.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(app_->renders, after) << "disabled: no more frames";
}

}  // namespace
}  // namespace kf
