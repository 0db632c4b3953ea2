/*
 * Tests of MeshInstance, the per-object state kept over shared, const MeshData. A hand-built plane
 * checks ray picking under a world matrix. The testkit strip then checks node visibility inherited
 * down the tree, pose selection by animation name or index and frame, per-instance material
 * textures and culling flag, and picking and bounds taken from the rest pose. Two instances of one
 * MeshData are checked to keep separate state.
 */
#include <gtest/gtest.h>

#include "engine/gltf_loader.h"
#include "engine/mesh_instance.h"
#include "testkit.h"

namespace kf {
namespace {

constexpr float halfPi = 1.5707964f;

// The pick surface of the match: a 100 x 100 plane in model x and z at y = 0.
std::shared_ptr<const MeshData> planeModel() {
    auto m = std::make_shared<MeshData>();
    m->nodes.resize(1);
    m->nodes[0].name = "plane";
    std::vector<MeshVertex> v(4);
    v[0].pos = {-50, 0, -50};
    v[1].pos = {50, 0, -50};
    v[2].pos = {50, 0, 50};
    v[3].pos = {-50, 0, 50};
    m->addPrimitive(v, {0, 2, 1, 0, 3, 2}, 0, 0);
    m->materials.resize(1);
    EXPECT_TRUE(m->finish());
    return m;
}

TEST(MeshInstance, RayPickHitsThePlaneUnderItsWorldMatrix) {
    MeshInstance field(planeModel());
    // The field's world matrix: scale (0.2, 0.01, 0.2), pi/2 about x, 0.01 down.
    const Mat4 world = worldMatrix(Vec3(0.2f, 0.01f, 0.2f), halfPi, 0, Vec3(0, 0, -0.01f));
    struct Row {
        const char* name;
        Ray ray;
        bool hit;
        Vec3 point;
    };
    // The same eye as the renderer tests' camera preset.
    const Vec3 eye(0, 5.64f, 7.5f);
    // The plane's ±50 units, scaled by 0.2, span world x and y from -10 to 10 at z -0.01. So 9.9
    // hits and 10.5 misses, and a ray moving towards +z from z 7.5 never reaches the plane.
    const Row rows[] = {
        {"straight down", {{1, 2, 5}, {0, 0, -1}}, true, {1, 2, -0.01f}},
        {"from the camera to a point", {eye, glm::normalize(Vec3(3, -2, -0.01f) - eye)}, true, {3, -2, -0.01f}},
        {"near the corner", {{9.9f, -9.9f, 1}, {0, 0, -1}}, true, {9.9f, -9.9f, -0.01f}},
        {"outside the plane", {{10.5f, 0, 1}, {0, 0, -1}}, false, {}},
        {"above the horizon", {eye, glm::normalize(Vec3(0, -1, 0.3f))}, false, {}},
    };
    for (const Row& r : rows) {
        // d is read only for hits. With a unit direction it is the distance from the origin, so
        // origin + d * dir is the hit point.
        float d = -1;
        ASSERT_EQ(field.intersectRay(world, r.ray, &d), r.hit) << r.name;
        if (!r.hit) continue;
        const Vec3 p = r.ray.origin + d * r.ray.dir;
        EXPECT_NEAR(p.x, r.point.x, 1e-4f) << r.name;
        EXPECT_NEAR(p.y, r.point.y, 1e-4f) << r.name;
        EXPECT_NEAR(p.z, r.point.z, 1e-4f) << r.name;
    }
}

// Parses the strip once per test and hands it to instances as shared const data.
class StripInstance : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ensureGuiApp(false);
        const std::string path = testkit::tempPath("strip_instance.glb");
        ASSERT_TRUE(testkit::writeSkinnedStripGlb(path));
        auto m = std::make_shared<MeshData>();
        std::string error;
        ASSERT_TRUE(parseGltfFile(path, m.get(), &error)) << error;
        data_ = m;
    }
    std::shared_ptr<const MeshData> data_;
};

TEST_F(StripInstance, HidingANodeHidesItsDescendants) {
    MeshInstance inst(data_);
    const int upper = data_->findNode("upper"), ball = data_->findNode("ball"),
              root = data_->findNode("root");
    EXPECT_TRUE(inst.nodeVisible(ball));
    // Hiding "upper" also hides its child "ball", while the parent "root" stays visible.
    ASSERT_TRUE(inst.showNode("upper", false));
    EXPECT_FALSE(inst.nodeVisible(upper));
    EXPECT_FALSE(inst.nodeVisible(ball)) << "below a hidden node";
    EXPECT_TRUE(inst.nodeVisible(root));
    ASSERT_TRUE(inst.showNode("upper", true));
    // Showing "upper" again does not override the ball's own hidden flag.
    ASSERT_TRUE(inst.showNode("ball", false));
    EXPECT_FALSE(inst.nodeVisible(ball));
    EXPECT_TRUE(inst.nodeVisible(upper));
    // "soccer_body" is a node of the goalkeeper model, not of the strip, so it is refused.
    EXPECT_FALSE(inst.showNode("soccer_body", false)) << "unknown names are refused";
}

TEST_F(StripInstance, AnimationsAreSetByNameAndFrame) {
    MeshInstance inst(data_);
    EXPECT_FALSE(inst.setAnimation("dive_m_left", 3)) << "unknown animation";
    // A refused name leaves the instance with no animation, shown as -1.
    EXPECT_EQ(inst.animation(), -1);
    ASSERT_TRUE(inst.setAnimation("run", 15));
    // Frame 15 of the 30-frame "run" is halfway, so the ball is at x 50 of its 100. The second
    // joint matrix of skin 0 moves by the same amount.
    EXPECT_NEAR(inst.nodeGlobals()[data_->findNode("ball")][3].x, 50, 1e-4f);
    EXPECT_NEAR(inst.jointMatrices(0)[1][3].x, 50, 1e-4f);
    ASSERT_TRUE(inst.setAnimation("run", 30));
    EXPECT_NEAR(inst.nodeGlobals()[data_->findNode("ball")][3].x, 100, 1e-4f) << "pose follows the frame";
    // setAnimation also takes an animation index; "standing" at frame 0 puts the ball back at x 0.
    ASSERT_TRUE(inst.setAnimation(data_->findAnimation("standing"), 0));
    EXPECT_NEAR(inst.nodeGlobals()[data_->findNode("ball")][3].x, 0, 1e-4f);
}

TEST_F(StripInstance, MaterialTexturesAndCullingArePerInstance) {
    MeshInstance a(data_), b(data_);
    // Only a receives the handle; b keeps an invalid one, and an out-of-range material index 9
    // also gives an invalid handle.
    a.setMaterialTexture(1, TextureHandle{7, 2});
    EXPECT_EQ(a.materialTexture(1), (TextureHandle{7, 2}));
    EXPECT_FALSE(b.materialTexture(1).valid());
    EXPECT_FALSE(a.materialTexture(9).valid());
    // Node culling starts on for every instance and is switched per instance.
    EXPECT_TRUE(a.nodeCulling());
    a.setNodeCulling(false);
    EXPECT_FALSE(a.nodeCulling());
    EXPECT_TRUE(b.nodeCulling());
}

TEST_F(StripInstance, RayPickAndBoundingBoxUseTheRestPose) {
    MeshInstance inst(data_);
    // Matches the loader's rest-pose bounds, with no animation set.
    EXPECT_EQ(inst.boundingBox().max, Vec3(50, 200, 0));
    // Standing figure at (1, 2) facing +y: the strip spans world x 0.9..1.1, z 0..0.2.
    const Mat4 world = worldMatrix(0.001f, halfPi, 0, Vec3(1, 2, 0));
    float d = 0;
    ASSERT_TRUE(inst.intersectRay(world, Ray{{1.05f, 10, 0.15f}, {0, -1, 0}}, &d));
    // The ray starts at y 10 and the standing strip lies in the plane y 2, so the hit is 8 along
    // the ray.
    EXPECT_NEAR(d, 8, 1e-4f);
    EXPECT_FALSE(inst.intersectRay(world, Ray{{1.2f, 10, 0.15f}, {0, -1, 0}}, &d));
}

}  // namespace
}  // namespace kf
