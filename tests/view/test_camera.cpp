/*
 * Tests the follow camera against the global camera presets, match data, own data and settings.
 * cameraFocus picks the point to follow, and updateCamera adds the selected preset's offsets to it
 * to build a view. toggleReversedAngle mirrors the presets, while adjustCamera, cameraWheel,
 * resetCamera and selectCamera edit and choose them. The last test projects pitch points with the
 * engine transforms and checks that the picture, radar and mouse ray put both pitch axes on the
 * same screen side.
 */
#include <gtest/gtest.h>

#include "config/camerapresets.h"
#include "config/settings.h"
#include "core/ingamedata.h"
#include "core/owndata.h"
#include "core/pitch.h"
#include "engine/transforms.h"
#include "view/camera.h"
#include "view/hudlogic.h"

#include <cmath>
#include <string>

using namespace kf;

// Every piece of state this fixture touches is global, so SetUp rebuilds it all before each test.
// Slot (1, 1) is given the same name as ownData.username, which the focus tests rely on to follow
// that slot.
class FollowCamera : public ::testing::Test {
protected:
    void SetUp() override {
        cameraPresets = TCameraPresets{};
        resetIngamedata();
        ownData = TOwnData{};
        ownData.username = "me";
        ingamedata.playerName(1, 1) = "me";
        ingamedata.phase = kPlaying;
        // A 1024 x 768 screen makes the view's aspect 1024/768.
        settings.resolutionWidth = 1024;
        settings.resolutionHeight = 768;
    }
    void TearDown() override { ownData = TOwnData{}; }
};

TEST_F(FollowCamera, FocusFollowsOwnPlayerClampedPerPreset) {
    // Each preset clamps the focus to its own box, and a point inside the box passes through
    // unchanged. For example, preset 1 keeps (0.5, 1) but moves (3, 6) to (1.6, 4.65), while
    // preset 2 moves (-3, -6) to (-2, -4.9).
    struct Row { int preset; TVec2 player; TVec2 want; } rows[] = {
        {1, {0.5, 1}, {0.5, 1}},  {1, {3, 6}, {1.6, 4.65}},   {2, {-3, -6}, {-2, -4.9}},
        {3, {5, 5}, {1, 3.55}},   {4, {-5, 5}, {-1.85, 4.4}},
    };
    for (const Row& r : rows) {
        cameraPresets.selectedCamera = static_cast<std::uint8_t>(r.preset);
        ingamedata.playerPos(1, 1) = r.player;
        const TVec2 f = cameraFocus();
        EXPECT_DOUBLE_EQ(f.x, r.want.x) << r.preset;
        EXPECT_DOUBLE_EQ(f.y, r.want.y) << r.preset;
    }
    // A preset number outside 1..4 leaves the focus at x 0.
    cameraPresets.selectedCamera = 9;
    EXPECT_DOUBLE_EQ(cameraFocus().x, 0);
    // A spectator follows the ball.
    cameraPresets.selectedCamera = 1;
    // In spectator mode the ball position is followed even though the own player still exists.
    ingamedata.viewMode = kSpectator;
    ingamedata.ballPos = {-0.7, 0.2};
    EXPECT_DOUBLE_EQ(cameraFocus().x, -0.7);
}

// The eye and target are the preset's offsets added to the focus (1, 2). For preset 1 that gives
// an eye of (1, 5.64 + 2, 7.5) and a target y of 0.45 + 2. The fov and clip planes come straight
// from the preset and constants.
TEST_F(FollowCamera, ViewFromPresetAndFocusAndCentredOnScreens) {
    ingamedata.playerPos(1, 1) = {1, 2};
    TCameraView v = updateCamera();
    EXPECT_FLOAT_EQ(v.eye[0], 1);
    EXPECT_FLOAT_EQ(v.eye[1], 5.64f + 2);
    EXPECT_FLOAT_EQ(v.eye[2], 7.5f);
    EXPECT_FLOAT_EQ(v.target[1], 0.45f + 2);
    EXPECT_FLOAT_EQ(v.up[1], -1);
    EXPECT_FLOAT_EQ(v.fov, 0.6f);
    EXPECT_DOUBLE_EQ(v.aspect, 1024.0 / 768);
    EXPECT_EQ(v.nearPlane, 1.0);
    EXPECT_EQ(v.farPlane, 100.0);
    // Outside the playing phase the focus falls back to the origin, so the eye is the bare preset
    // offset.
    ingamedata.phase = kWaiting;
    v = updateCamera();
    EXPECT_FLOAT_EQ(v.eye[0], 0);
    EXPECT_FLOAT_EQ(v.eye[1], 5.64f);
}

// Reversing negates the y of the behind-goal presets (1, 2) and the x of the side presets (3, 4).
// Running it twice must give back bit-identical values, which is why EXPECT_EQ is used and not a
// tolerance.
TEST_F(FollowCamera, ReversedAngleTwiceRestoresEveryPreset) {
    cameraPresets.eye[1].x = 0.3f;  // an x of the presets along the pitch is left alone
    const TCameraPresets before = cameraPresets;
    toggleReversedAngle();
    EXPECT_TRUE(cameraPresets.reversedAngle);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].y, -5.64f);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].x, 0.3f);
    EXPECT_FLOAT_EQ(cameraPresets.vec[2].y, 1);
    EXPECT_FLOAT_EQ(cameraPresets.lookAt[2].x, 0);
    // The side presets go round to the other touchline.
    EXPECT_FLOAT_EQ(cameraPresets.eye[3].x, 7.5f);
    EXPECT_FLOAT_EQ(cameraPresets.lookAt[4].x, 0.856f);
    EXPECT_FLOAT_EQ(cameraPresets.vec[3].x, -1);
    EXPECT_FLOAT_EQ(cameraPresets.eye[4].z, 5.944f);
    EXPECT_FLOAT_EQ(cameraPresets.eye[3].y, 0);
    // A zero component must stay +0.0 and not become -0.0.
    EXPECT_FALSE(std::signbit(cameraPresets.eye[3].y)) << "zero stays zero";
    EXPECT_FALSE(std::signbit(cameraPresets.vec[3].y)) << "zero stays zero";
    toggleReversedAngle();
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(cameraPresets.eye[p], before.eye[p]) << p;
        EXPECT_EQ(cameraPresets.lookAt[p], before.lookAt[p]) << p;
        EXPECT_EQ(cameraPresets.vec[p], before.vec[p]) << p;
    }
    EXPECT_FALSE(cameraPresets.reversedAngle);
}

TEST_F(FollowCamera, EditorKeysAndWheelThenReset) {
    // On preset 1, the four keys plus one wheel notch of 120 lower the eye and target y by 0.05
    // each, raise fov from 0.6 to 0.61, raise aspect from 0 to 0.01 and lift eye z from 7.5 to
    // 8.0.
    cameraPresets.selectedCamera = 1;
    adjustCamera('Q');
    adjustCamera('W');
    adjustCamera('R');
    adjustCamera('F');
    cameraWheel(120);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].y, 5.64f - 0.05f);
    EXPECT_FLOAT_EQ(cameraPresets.lookAt[1].y, 0.45f - 0.05f);
    EXPECT_FLOAT_EQ(cameraPresets.fov[1], 0.61f);
    EXPECT_FLOAT_EQ(cameraPresets.aspect[1], 0.01f);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].z, 8.0f);
    // On side preset 3, the keys move the eye and target x, and the negative notch lowers eye z to
    // 6.93.
    cameraPresets.selectedCamera = 3;
    adjustCamera('A');
    adjustCamera('S');
    cameraWheel(-120);
    EXPECT_FLOAT_EQ(cameraPresets.eye[3].x, -7.45f);
    EXPECT_FLOAT_EQ(cameraPresets.lookAt[3].x, -1.02f);
    EXPECT_FLOAT_EQ(cameraPresets.eye[3].z, 6.93f);
    // resetCamera restores only the selected preset and clears reversedAngle. The other presets
    // keep their edited and mirrored values, so the edited -7.45 stays flipped at 7.45.
    toggleReversedAngle();
    cameraPresets.selectedCamera = 1;
    resetCamera();
    EXPECT_FALSE(cameraPresets.reversedAngle);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].y, 5.64f);
    EXPECT_FLOAT_EQ(cameraPresets.eye[1].z, 7.5f);
    EXPECT_FLOAT_EQ(cameraPresets.fov[1], 0.6f);
    EXPECT_FLOAT_EQ(cameraPresets.eye[2].y, -4.41f) << "other presets keep their mirrored values";
    EXPECT_FLOAT_EQ(cameraPresets.eye[3].x, 7.45f);
    selectCamera(4);
    EXPECT_EQ(cameraPresets.selectedCamera, 4);
    // Selecting camera 0 is ignored, and the previous selection stays.
    selectCamera(0);
    EXPECT_EQ(cameraPresets.selectedCamera, 4);
}

namespace {

// The screen direction of a step, by its larger component (y grows downwards).
std::string screenSide(double dx, double dy) {
    // A tie counts as horizontal, because of the >=.
    if (std::abs(dx) >= std::abs(dy)) return dx > 0 ? "right" : "left";
    return dy > 0 ? "down" : "up";
}

// Narrows the double-precision view into the engine's float Camera so that its view() and
// projection() matrices can be used.
Camera cameraOf(const TCameraView& v) {
    Camera c;
    c.fov = float(v.fov);
    c.aspect = float(v.aspect);
    c.zNear = float(v.nearPlane);
    c.zFar = float(v.farPlane);
    c.eye = Vec3(float(v.eye[0]), float(v.eye[1]), float(v.eye[2]));
    c.target = Vec3(float(v.target[0]), float(v.target[1]), float(v.target[2]));
    c.up = Vec3(float(v.up[0]), float(v.up[1]), float(v.up[2]));
    return c;
}

}  // namespace

// The picture (the left-handed view the match window draws), the radar and
// the mouse pick show world +x and +y on the same side in every preset, with
// and without the reversed angle.
TEST_F(FollowCamera, PictureRadarAndMouseAgreeInEveryPresetAndOrientation) {
    // The radar mapping depends on the pitch size, so size 3 is fixed here.
    setPitchSize(3);
    struct Row {
        int preset;
        bool reversed;
        const char* xSide;
        const char* ySide;
    } rows[] = {
        {1, false, "right", "down"}, {1, true, "left", "up"}, {2, false, "right", "down"}, {2, true, "left", "up"},
        {3, false, "up", "right"},   {3, true, "down", "left"}, {4, false, "up", "right"}, {4, true, "down", "left"},
    };
    const float w = 1024, h = 768;
    for (const Row& r : rows) {
        // Presets are rebuilt for each row because toggleReversedAngle changes them in place.
        cameraPresets = TCameraPresets{};
        selectCamera(r.preset);
        if (r.reversed) toggleReversedAngle();
        ingamedata.playerPos(1, 1) = {0.3, -0.4};
        const Camera c = cameraOf(updateCamera());
        const TVec2 f = cameraFocus();
        const std::string where = "preset " + std::to_string(r.preset) + (r.reversed ? " reversed" : "");
        Vec2f at;
        // The focus's pixel is the reference point that each 0.5-unit step is compared against.
        ASSERT_TRUE(projectToScreen(Vec3(float(f.x), float(f.y), 0), w, h, c.view(), c.projection(), &at)) << where;
        const TVec2 radarAt = radarPoint(f, r.preset, r.reversed);
        for (const bool alongX : {true, false}) {
            const TVec2 p{f.x + (alongX ? 0.5 : 0), f.y + (alongX ? 0 : 0.5)};
            const char* want = alongX ? r.xSide : r.ySide;
            const char* axis = alongX ? " +x" : " +y";
            Vec2f px;
            ASSERT_TRUE(projectToScreen(Vec3(float(p.x), float(p.y), 0), w, h, c.view(), c.projection(), &px));
            EXPECT_EQ(screenSide(px.x - at.x, px.y - at.y), want) << where << axis << " in the picture";
            const TVec2 q = radarPoint(p, r.preset, r.reversed);
            EXPECT_EQ(screenSide(q.x - radarAt.x, q.y - radarAt.y), want) << where << axis << " on the radar";
            // The cursor over that pixel picks the same pitch point.
            const Ray ray = rayFromScreen(px.x, px.y, w, h, c.view(), c.projection());
            // The ray must point downwards, or it never meets the ground plane z = 0.
            ASSERT_LT(ray.dir.z, 0) << where;
            // The ray meets z = 0 at t = -origin.z / dir.z. For example, an origin at z 7.5 with
            // dir.z -0.5 gives t = 15.
            const Vec3 ground = ray.origin + (-ray.origin.z / ray.dir.z) * ray.dir;
            EXPECT_NEAR(ground.x, p.x, 1e-3) << where << axis << " under the mouse";
            EXPECT_NEAR(ground.y, p.y, 1e-3) << where << axis << " under the mouse";
        }
    }
}
