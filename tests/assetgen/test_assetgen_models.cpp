// The generated models read back with tinygltf: materials, nodes and named
// animations as the client asks for them, sizes in model units as the world
// matrices need, and animations that move the figures the named way.
#include "gltfprobe.h"
#include "rungenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace {

// Returns the probe result for generated model <name>.glb and keeps it in a function-local static
// map, so each file is read at most once per test run. A failed load is cached as well, so every
// later caller sees the same ok flag and error. The returned reference stays valid because
// inserting into a std::map never moves existing elements.
const probe::Glb& model(const std::string& name) {
    static std::map<std::string, probe::Glb> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, probe::load((probe::generated() + "/models/" + QString::fromStdString(name) + ".glb").toStdString())).first;
    return it->second;
}

// Keeps the glTF order of the materials, so comparing with an expected vector checks both the
// names and their positions.
std::vector<std::string> materialNames(const tinygltf::Model& m) {
    std::vector<std::string> n;
    for (const tinygltf::Material& mat : m.materials) n.push_back(mat.name);
    return n;
}

// Each row lists a model's material names in the order the primitives index them.
TEST(AssetgenModels, MaterialsInTheOrderTheClientAssigns) {
    const struct {
        const char* model;
        std::vector<std::string> materials;
    } rows[] = {
        {"player", {"skin", "hair", "shirt", "shorts", "socks", "shoes"}},
        {"goalkeeper", {"hair", "shirt", "shorts", "socks", "shoes", "skin", "gloves", "ball"}},
        {"stad1", {"concrete", "board", "steps", "chairs", "back", "steps2"}},
        {"ball", {"ball"}}, {"net", {"net"}}, {"bench", {"bench"}}, {"adboard", {"adboard"}}, {"field", {"field"}},
    };
    for (const auto& r : rows) {
        const probe::Glb& g = model(r.model);
        // ASSERT stops the whole test at the first model that fails to load, because the remaining
        // checks would read an empty model.
        ASSERT_TRUE(g.ok) << r.model << ": " << g.error;
        EXPECT_EQ(materialNames(g.m), r.materials) << r.model;
        // Collects each distinct material index that some primitive draws.
        std::set<int> used;
        for (const tinygltf::Mesh& mesh : g.m.meshes)
            for (const tinygltf::Primitive& p : mesh.primitives) {
                EXPECT_GE(p.material, 0) << r.model;
                // The upper bound is the expected list's length, so a primitive pointing past the
                // named materials fails even if the file holds extra ones.
                EXPECT_LT(p.material, static_cast<int>(r.materials.size())) << r.model;
                used.insert(p.material);
                EXPECT_TRUE(p.attributes.count("TEXCOORD_0")) << r.model;
                EXPECT_TRUE(p.attributes.count("NORMAL")) << r.model;
            }
        // With six player materials, primitives drawing only indices 0 to 4 leave five entries in
        // used, so this check fails.
        EXPECT_EQ(used.size(), r.materials.size()) << r.model << ": every material is drawn";
    }
}

// A set drops order and duplicates, so the size checks after each comparison are what catch a
// repeated animation name.
std::set<std::string> animationNames(const tinygltf::Model& m) {
    std::set<std::string> n;
    for (const tinygltf::Animation& a : m.animations) n.insert(a.name);
    return n;
}

TEST(AssetgenModels, FiguresHoldExactlyTheNamedAnimations) {
    const probe::Glb& p = model("player");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(animationNames(p.m), (std::set<std::string>{"standing", "run", "slidetackle", "fall", "header_right",
                                                          "header_left", "throwin"}));
    // The set has seven names, so a count of seven means none is repeated and there is no unnamed
    // extra.
    EXPECT_EQ(p.m.animations.size(), 7u);
    // front() is the first animation in file order, which the set comparison above cannot see.
    EXPECT_EQ(p.m.animations.front().name, "standing") << "the tutorial wall shows the first animation";
    const probe::Glb& k = model("goalkeeper");
    ASSERT_TRUE(k.ok);
    EXPECT_EQ(animationNames(k.m),
              (std::set<std::string>{"stand", "runloop", "stand_holdball", "sidestep_left", "sidestep_right", "walk",
                                     "dive_m_left", "dive_m_right", "jump_punch", "dive_l_left", "dive_l_right",
                                     "dive_h_left", "dive_h_right", "dive_grab_m_left", "dive_grab_m_right",
                                     "dive_grab_l_left", "dive_grab_l_right", "jump_grab"}));
    EXPECT_EQ(k.m.animations.size(), 18u);
}

TEST(AssetgenModels, GoalkeeperBallNodeUsesTheBallMaterial) {
    const probe::Glb& k = model("goalkeeper");
    // A negative result means no node carries that name, which is why it is asserted non-negative
    // before indexing.
    const int n = probe::node(k.m, "soccer_body");
    ASSERT_GE(n, 0);
    ASSERT_GE(k.m.nodes[n].mesh, 0);
    // Index 7 is "ball" in the goalkeeper row of the materials test: hair 0, shirt 1, shorts 2,
    // socks 3, shoes 4, skin 5, gloves 6, ball 7.
    for (const tinygltf::Primitive& p : k.m.meshes[k.m.nodes[n].mesh].primitives) EXPECT_EQ(p.material, 7);
    // The player model must not contain this node at all.
    EXPECT_LT(probe::node(model("player").m, "soccer_body"), 0);
}

// Last whole frame each clock can reach before it wraps or the action ends.
TEST(AssetgenModels, AnimationsAreLongEnoughForTheirClocks) {
    // A fractional frames value such as 49.6 is a clock position between two whole frames that the
    // animation must still cover.
    const struct {
        const char* model;
        const char* anim;
        float frames;
    } rows[] = {
        {"player", "run", 29},           {"player", "throwin", 19},        {"player", "slidetackle", 49.6f},
        {"player", "fall", 40},          {"player", "header_right", 32},   {"player", "header_left", 32},
        {"goalkeeper", "runloop", 27},   {"goalkeeper", "walk", 39},       {"goalkeeper", "sidestep_left", 23},
        {"goalkeeper", "sidestep_right", 23}, {"goalkeeper", "stand_holdball", 15},
        {"goalkeeper", "dive_m_left", 70}, {"goalkeeper", "dive_m_right", 70}, {"goalkeeper", "dive_h_left", 70},
        {"goalkeeper", "dive_h_right", 70}, {"goalkeeper", "dive_grab_m_left", 70},
        {"goalkeeper", "dive_grab_m_right", 70}, {"goalkeeper", "dive_l_left", 47.6f},
        {"goalkeeper", "dive_l_right", 47.6f}, {"goalkeeper", "dive_grab_l_left", 47.6f},
        {"goalkeeper", "dive_grab_l_right", 47.6f}, {"goalkeeper", "jump_punch", 36.4f},
        {"goalkeeper", "jump_grab", 36.4f},
    };
    for (const auto& r : rows) {
        const tinygltf::Model& m = model(r.model).m;
        const int a = probe::animation(m, r.anim);
        ASSERT_GE(a, 0) << r.anim;
        // The check is greater-or-equal, so an animation longer than its clock needs still passes.
        EXPECT_GE(probe::lastFrame(m, a), r.frames) << r.anim;
    }
}

TEST(AssetgenModels, KeysSitOnWholeFrames) {
    for (const char* name : {"player", "goalkeeper"}) {
        const tinygltf::Model& m = model(name).m;
        for (const tinygltf::Animation& a : m.animations)
            for (const tinygltf::AnimationSampler& s : a.samplers) {
                // Every sampler of every figure animation must use linear interpolation.
                EXPECT_EQ(s.interpolation, "LINEAR") << a.name;
                for (float t : probe::floats(m, s.input)) {
                    // Key times are multiplied by 30 to give frame numbers. A key at 0.1 gives 3.0
                    // and passes, while one at 0.105 gives 3.15 and fails the 1e-3 tolerance.
                    const float f = t * 30.0f;
                    EXPECT_NEAR(f, std::round(f), 1e-3) << a.name;
                }
            }
    }
}

// Each row gives the expected lower and upper corners of the model's bounds and one absolute
// tolerance that is applied to every axis.
TEST(AssetgenModels, SizesMatchTheWorldScales) {
    const struct {
        const char* model;
        glm::vec3 lo, hi;
        float tol;
    } rows[] = {
        {"player", {-40, 0, -25}, {40, 236, 15}, 8},
        {"goalkeeper", {-40, 0, -40}, {40, 235, 15}, 8},
        // World radius 0.028 at 0.0071, resting on the origin.
        {"ball", {-4, 0, -4}, {4, 8, 4}, 0.05f},
        {"net", {-37.5f, 0, 0}, {37.5f, 23.8f, 18.75f}, 1.1f},
        {"bench", {-17, 0, -110}, {247, 68, 154}, 10},
        {"adboard", {-25, 0, -0.3f}, {25, 5, 0.3f}, 0.5f},
        {"field", {-50, 0, -50}, {50, 0, 50}, 0.01f},
    };
    for (const auto& r : rows) {
        // Bounds cover the whole model, as probe::bounds computes them.
        const probe::Bounds b = probe::bounds(model(r.model).m);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.lo[k], r.lo[k], r.tol) << r.model << " axis " << k;
            EXPECT_NEAR(b.hi[k], r.hi[k], r.tol) << r.model << " axis " << k;
        }
    }
    const probe::Bounds bench = probe::bounds(model("bench").m);
    // This is consistent with the bench row: lo.x -17 to hi.x 247 spans 264, and lo.z -110 to hi.z
    // 154 also spans 264.
    EXPECT_NEAR(bench.size().x, 264, 6);
    EXPECT_NEAR(bench.size().z, 264, 6);
}

// Nothing of the stands rises above the grass inside the opening the boards
// and benches need (world |x| 6.5 and |y| 7.2 at the large size).
TEST(AssetgenModels, StadiumLeavesThePitchFree) {
    const tinygltf::Model& m = model("stad1").m;
    int inside = 0, vertices = 0;
    float top = 0;
    // Only the first mesh is scanned. at(0) throws if the model has no mesh.
    for (const tinygltf::Primitive& p : m.meshes.at(0).primitives) {
        const std::vector<float> v = probe::floats(m, p.attributes.at("POSITION"));
        // Positions come as x, y, z triples, and the i + 2 guard skips any incomplete trailing
        // triple.
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            ++vertices;
            top = std::max(top, v[i + 1]);
            // The y values 931 (grass) and 900 (ground) are in the stadium's model units, as the
            // messages and variable name state.
            const bool aboveGrass = v[i + 1] > 931;
            // The world half-widths are divided by the scale factor to get model units, so x is
            // limited to about 6569 and z to about 5931. World |y| is therefore checked against
            // model z.
            if (aboveGrass && std::abs(v[i]) < 7.2f / 0.001096f && std::abs(v[i + 2]) < 6.5f / 0.001096f) ++inside;
            EXPECT_GE(v[i + 1], 900) << "below the sunk ground";
        }
    }
    EXPECT_GT(vertices, 0);
    EXPECT_EQ(inside, 0);
    // top starts at 0, so the stands must reach above 3000 in model y for this to pass.
    EXPECT_GT(top, 3000) << "the stands rise well above the pitch";
}

// Reads an index accessor as 32-bit values when the component type is unsigned int. Any other type
// is read as 16-bit little-endian pairs. The code assumes the indices are packed back to back in
// their buffer view.
std::vector<std::uint32_t> indices(const tinygltf::Model& m, int accessor) {
    const tinygltf::Accessor& a = m.accessors[accessor];
    const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
    const unsigned char* p = m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset;
    std::vector<std::uint32_t> out(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        // memcpy reads the four bytes without needing the buffer address to be aligned for
        // uint32_t.
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) std::memcpy(&out[i], p + 4 * i, 4);
        else out[i] = p[2 * i] | (p[2 * i + 1] << 8);
    }
    return out;
}

// Where two faces of the stands meet they share their vertices: a corner of
// one face lying inside the edge of another (a T-junction) rasterises as a
// crack onto the black background.
TEST(AssetgenModels, StadiumFacesMeetWithoutCracks) {
    // Welds vertices across all primitives by their exact coordinates, builds the set of
    // undirected edges and then looks for a vertex lying partway along any edge.
    const tinygltf::Model& m = model("stad1").m;
    std::vector<glm::vec3> points;
    std::set<std::pair<std::size_t, std::size_t>> edges;
    // The key is the exact float triple, so only vertices with identical coordinates merge.
    // Near-duplicates keep separate ids and are still tested against each other's edges.
    std::map<std::tuple<float, float, float>, std::size_t> ids;
    for (const tinygltf::Primitive& p : m.meshes.at(0).primitives) {
        const std::vector<float> v = probe::floats(m, p.attributes.at("POSITION"));
        const std::vector<std::uint32_t> idx = indices(m, p.indices);
        auto id = [&](std::uint32_t k) {
            const glm::vec3 q(v[3 * k], v[3 * k + 1], v[3 * k + 2]);
            // emplace returns the existing id when this position was already seen, and a new id
            // equal to the next points index otherwise.
            const auto [it, added] = ids.emplace(std::make_tuple(q.x, q.y, q.z), points.size());
            if (added) points.push_back(q);
            return it->second;
        };
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const std::size_t a = id(idx[t]), b = id(idx[t + 1]), c = id(idx[t + 2]);
            // Each edge is stored as (smaller id, larger id), so an edge shared by two triangles
            // appears only once.
            for (auto [e0, e1] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
                edges.insert({std::min(e0, e1), std::max(e0, e1)});
        }
    }
    // This guards against the mesh being empty or trivially small, which would make the
    // zero-junction result meaningless.
    ASSERT_GT(edges.size(), 1000u);
    int junctions = 0;
    // A brute-force check of every point against every edge.
    for (const auto& [i, j] : edges) {
        const glm::vec3 a = points[i], d = points[j] - a;
        const float len = glm::length(d);
        for (const glm::vec3& q : points) {
            // t is q's projection onto the edge, with 0 at a and 1 at the far end.
            const float t = glm::dot(q - a, d) / (len * len);
            // t * len is the distance along the edge from a. For a 10-unit edge, a point
            // projecting 0.5 units from a gives t = 0.05 and is skipped, as are the endpoints
            // themselves.
            if (t * len < 1 || (1 - t) * len < 1) continue;  // at (or beyond) an end
            // A perpendicular distance under 0.5 counts as a junction. Every junction is counted,
            // but only the first three are reported so the output stays short.
            if (glm::length(a + t * d - q) < 0.5f && ++junctions <= 3)
                ADD_FAILURE() << "vertex (" << q.x << ", " << q.y << ", " << q.z << ") inside an edge";
        }
    }
    EXPECT_EQ(junctions, 0);
}

TEST(AssetgenModels, FiguresStayWithinTheTriangleBudget) {
    // The full body for close views and the coarse one for small figures,
    // both on the figure's skin and with every material of the full one.
    const struct {
        const char* model;
        std::size_t max;
    } rows[] = {{"player", 2600}, {"goalkeeper", 3000}};
    for (const auto& r : rows) {
        const tinygltf::Model& m = model(r.model).m;
        // Counts the triangles of the named node's mesh and adds its material indices to
        // *materials. It also checks that the node is skinned with the same skin as "body".
        const auto triangles = [&](const char* name, std::set<int>* materials) {
            const int n = probe::node(m, name);
            EXPECT_GE(n, 0) << r.model << " has no " << name;
            // Returns zero for a missing node, so the following checks report the problem instead
            // of indexing with -1.
            if (n < 0) return std::size_t(0);
            EXPECT_GE(m.nodes[n].skin, 0) << r.model << " " << name;
            EXPECT_EQ(m.nodes[n].skin, m.nodes[probe::node(m, "body")].skin) << r.model << " " << name;
            std::size_t tris = 0;
            for (const tinygltf::Primitive& p : m.meshes[m.nodes[n].mesh].primitives) {
                // Each indexed triangle-list primitive contributes count / 3 triangles.
                tris += m.accessors[p.indices].count / 3;
                materials->insert(p.material);
            }
            return tris;
        };
        std::set<int> nearMaterials, farMaterials;
        const std::size_t body = triangles("body", &nearMaterials), far = triangles("body_far", &farMaterials);
        EXPECT_LE(body, r.max) << r.model;
        EXPECT_GE(body, 1500u) << r.model << " is too coarse to look round close up";
        // The bound uses integer arithmetic: a 2000-triangle body allows at most 800 far
        // triangles.
        EXPECT_LE(far, body * 2 / 5) << r.model;
        EXPECT_GE(far, 300u) << r.model << " far body lost its shape";
        // The far body must draw exactly the same set of materials as the full body.
        EXPECT_EQ(farMaterials, nearMaterials) << r.model;
    }
}

// Holds a reference to a cached model, so it stays valid for as long as the static cache in
// model() does.
struct Figure {
    const tinygltf::Model& m;
    glm::vec3 at(const char* anim, float frame, const char* joint) const {
        const int n = probe::node(m, joint);
        EXPECT_GE(n, 0) << joint;
        // Each call builds a whole pose for the animation and frame, then takes the one joint's
        // position from it.
        return probe::position(probe::pose(m, probe::animation(m, anim), frame), n);
    }
    // Direction of a limb, from a joint to its child.
    glm::vec3 limb(const char* anim, float frame, const char* a, const char* b) const {
        // A unit vector from joint a to joint b in the same pose, so only the limb's direction
        // matters and not its length.
        return glm::normalize(at(anim, frame, b) - at(anim, frame, a));
    }
};

// Each looping clip's pose at from must match its pose at to, so playback can wrap without a jump.
TEST(AssetgenModels, LoopsJoinUp) {
    const struct {
        const char* model;
        const char* anim;
        float from, to;
    } rows[] = {{"player", "run", 4, 29},      {"goalkeeper", "runloop", 4, 27}, {"goalkeeper", "walk", 5, 39},
                {"goalkeeper", "sidestep_left", 0, 23}, {"goalkeeper", "sidestep_right", 0, 23}};
    for (const auto& r : rows) {
        const tinygltf::Model& m = model(r.model).m;
        const int a = probe::animation(m, r.anim);
        const auto p0 = probe::pose(m, a, r.from), p1 = probe::pose(m, a, r.to);
        // Every node is compared, not just the named joints, and each must be within 0.5 model
        // units.
        for (std::size_t i = 0; i < p0.size(); ++i)
            EXPECT_LT(glm::distance(probe::position(p0, static_cast<int>(i)), probe::position(p1, static_cast<int>(i))), 0.5f)
                << r.anim << " node " << m.nodes[i].name;
    }
}

// Forward swing of a leg: the knee's distance ahead of the hip (model -z).
TEST(AssetgenModels, RunningSwingsLegsAndArmsInOppositePhase) {
    const struct {
        const char* model;
        const char* anim;
        int from, to;
    } rows[] = {{"player", "run", 4, 29}, {"goalkeeper", "runloop", 4, 27}, {"goalkeeper", "walk", 5, 39}};
    for (const auto& r : rows) {
        Figure f{model(r.model).m};
        std::vector<float> l, rr, al;
        // Frames run from from up to to - 1. The end frame is left out because the loop test above
        // requires it to match from.
        for (int k = r.from; k < r.to; ++k) {
            // Forward is model -z, so negating z makes a leg swinging forward positive.
            l.push_back(-f.limb(r.anim, k, "upperleg_l", "lowerleg_l").z);
            rr.push_back(-f.limb(r.anim, k, "upperleg_r", "lowerleg_r").z);
            al.push_back(-f.limb(r.anim, k, "upperarm_l", "lowerarm_l").z);
        }
        // Pearson correlation of two series. The 1e-12 keeps a flat series from dividing by zero,
        // which yields about 0 and fails the checks below.
        auto corr = [](const std::vector<float>& a, const std::vector<float>& b) {
            double ma = 0, mb = 0;
            for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
            ma /= a.size();
            mb /= b.size();
            double sab = 0, saa = 0, sbb = 0;
            for (std::size_t i = 0; i < a.size(); ++i) {
                sab += (a[i] - ma) * (b[i] - mb);
                saa += (a[i] - ma) * (a[i] - ma);
                sbb += (b[i] - mb) * (b[i] - mb);
            }
            return sab / std::sqrt(saa * sbb + 1e-12);
        };
        // A correlation below -0.8 means the legs swing in opposite phase.
        EXPECT_LT(corr(l, rr), -0.8) << r.anim << ": legs";
        EXPECT_LT(corr(l, al), -0.8) << r.anim << ": left arm against left leg";
        // The left leg's forward component must vary by more than 0.4 over the loop, so a nearly
        // still leg fails even if it correlates.
        EXPECT_GT(*std::max_element(l.begin(), l.end()) - *std::min_element(l.begin(), l.end()), 0.4f) << r.anim;
    }
}

// Sides: "..._left" goes towards model +x, "..._right" towards -x.
TEST(AssetgenModels, DivesCarryTheKeeperTowardsTheNamedSide) {
    Figure k{model("goalkeeper").m};
    const struct {
        const char* anim;
        float side;
        bool high;
    } rows[] = {{"dive_m_left", 1, false},      {"dive_m_right", -1, false},     {"dive_h_left", 1, true},
                {"dive_h_right", -1, true},     {"dive_l_left", 1, false},       {"dive_l_right", -1, false},
                {"dive_grab_m_left", 1, false}, {"dive_grab_m_right", -1, false}, {"dive_grab_l_left", 1, false},
                {"dive_grab_l_right", -1, false}};
    for (const auto& r : rows) {
        const glm::vec3 hips = k.at(r.anim, 60, "hips"), head = k.at(r.anim, 60, "head");
        // Multiplying by side lets one inequality serve both directions. For a right dive with
        // hips.x = -30, side * x is 30, which is above 25.
        EXPECT_GT(r.side * hips.x, 25) << r.anim << ": the body moves sideways";
        EXPECT_GT(r.side * (head.x - hips.x), 40) << r.anim << ": stretched towards the side";
        EXPECT_LT(head.y, 80) << r.anim << ": down on the ground";
        float peak = 0;
        // Takes the highest hip position over frames 0 to 40. Only rows marked high must exceed
        // 150.
        for (int f = 0; f <= 40; ++f) peak = std::max(peak, k.at(r.anim, f, "hips").y);
        if (r.high) EXPECT_GT(peak, 150) << r.anim << ": leaves the ground";
    }
}

// The palm centres: the middle of each glove (rest pose) carried by the
// lower arm.
struct Palms {
    // restL and restR are glove centroids in the rest pose. armL and armR are the lower-arm node
    // indices that carry them.
    glm::vec3 restL, restR;
    int armL, armR;
};
Palms palms(const tinygltf::Model& m) {
    Palms p{};
    p.armL = probe::node(m, "lowerarm_l");
    p.armR = probe::node(m, "lowerarm_r");
    glm::vec3 sumL(0), sumR(0);
    int nl = 0, nr = 0;
    for (const tinygltf::Primitive& prim : m.meshes[m.nodes[probe::node(m, "body")].mesh].primitives) {
        // Material 6 is "gloves" in the goalkeeper's material list.
        if (prim.material != 6) continue;
        const std::vector<float> v = probe::floats(m, prim.attributes.at("POSITION"));
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const glm::vec3 q(v[i], v[i + 1], v[i + 2]);
            // Glove vertices with positive x go to the left palm, matching the file's rule that
            // left means model +x.
            if (q.x > 0) sumL += q, ++nl;
            else sumR += q, ++nr;
        }
    }
    // max(n, 1) avoids dividing by zero. With no glove vertices a palm stays at the origin.
    p.restL = sumL / float(std::max(nl, 1));
    p.restR = sumR / float(std::max(nr, 1));
    return p;
}

glm::vec3 carried(const tinygltf::Model& m, const std::vector<glm::mat4>& pose, int node, glm::vec3 rest) {
    // The joint's rest position comes from the pose built with animation index -1 at frame 0, and
    // the palm is expressed as an offset from it.
    const glm::vec3 restJoint = probe::position(probe::pose(m, -1, 0), node);
    // The offset is then moved by the lower arm's posed matrix to get the palm's position in that
    // frame.
    return glm::vec3(pose[node] * glm::vec4(rest - restJoint, 1.0f));
}

TEST(AssetgenModels, CatchesHoldTheBallBetweenTheHands) {
    const tinygltf::Model& m = model("goalkeeper").m;
    const Palms p = palms(m);
    const int ball = probe::node(m, "ball_hold");
    ASSERT_GE(ball, 0);
    const struct {
        const char* anim;
        float from, to;
    } rows[] = {{"stand_holdball", 15, 30},     {"dive_grab_m_left", 15, 90}, {"dive_grab_m_right", 15, 90},
                {"dive_grab_l_left", 15, 60},   {"dive_grab_l_right", 15, 60}, {"jump_grab", 26, 40}};
    // A palm centre must lie closer to the ball node than this sum.
    const float reach = 13.9f + 12.0f;
    for (const auto& r : rows) {
        const int a = probe::animation(m, r.anim);
        // Samples every 5 frames from from to to, including both ends.
        for (float f = r.from; f <= r.to; f += 5) {
            const auto pose = probe::pose(m, a, f);
            const glm::vec3 c = probe::position(pose, ball);
            EXPECT_LT(glm::distance(c, carried(m, pose, p.armL, p.restL)), reach) << r.anim << " frame " << f;
            EXPECT_LT(glm::distance(c, carried(m, pose, p.armR, p.restR)), reach) << r.anim << " frame " << f;
            // The ball must also be more than 15 units from the spine node.
            EXPECT_GT(glm::distance(c, probe::position(pose, probe::node(m, "spine"))), 15.0f)
                << r.anim << " frame " << f << ": the ball is outside the body";
        }
    }
    // A catching dive started at frame 15 is already in the air and sideways.
    Figure k{m};
    // Frame 15 is where the dive-grab rows above start sampling, and by then the hips must already
    // be more than 20 units towards +x.
    EXPECT_GT(k.at("dive_grab_m_left", 15, "hips").x, 20);
}

TEST(AssetgenModels, PlayerMotionsLookLikeTheirNames) {
    Figure p{model("player").m};
    // The rest height of the head, checked at the end against 200 model units.
    const glm::vec3 restHead = p.at("standing", 0, "head");
    EXPECT_LT(p.at("slidetackle", 20, "hips").y, 50) << "down on the grass";
    // The left foot is more than 40 units ahead of the hips in -z.
    EXPECT_LT(p.at("slidetackle", 20, "foot_l").z, p.at("slidetackle", 20, "hips").z - 40) << "leg out in front";
    EXPECT_LT(p.at("fall", 25, "head").y, 50);
    EXPECT_LT(p.at("fall", 25, "hips").y, 40);
    EXPECT_LT(p.at("header_right", 17, "head").x, -10) << "leans towards -x";
    EXPECT_GT(p.at("header_left", 17, "head").x, 10) << "leans towards +x";
    EXPECT_GT(p.at("header_left", 17, "hips").y, p.at("standing", 0, "hips").y + 25) << "jumps";
    // Throw-in: the hands are behind and above the head while waiting, in front after the throw.
    const glm::vec3 headHold = p.at("throwin", 14.2f, "head");
    // In the throw-in's held pose, the left lower arm sits above the head.
    EXPECT_GT(p.at("throwin", 14.2f, "lowerarm_l").y, headHold.y);
    // One frame later, the left lower arm is more than 10 units in front of the head (-z).
    EXPECT_LT(p.at("throwin", 19, "lowerarm_l").z, p.at("throwin", 19, "head").z - 10);
    EXPECT_NEAR(restHead.y, 200, 1);
}

TEST(AssetgenModels, SideStepsLeadWithTheLegOfTheirSide) {
    Figure k{model("goalkeeper").m};
    // Rest x positions of the feet, taken from the first frame of "stand".
    const float restL = k.at("stand", 0, "foot_l").x, restR = k.at("stand", 0, "foot_r").x;
    // Six frames into each side step, the leading foot has moved more than 5 units towards its
    // side.
    EXPECT_GT(k.at("sidestep_left", 6, "foot_l").x, restL + 5);
    EXPECT_LT(k.at("sidestep_right", 6, "foot_r").x, restR - 5);
}

TEST(AssetgenModels, FiguresStayAboveTheGround) {
    for (const char* name : {"player", "goalkeeper"}) {
        const tinygltf::Model& m = model(name).m;
        for (std::size_t a = 0; a < m.animations.size(); ++a) {
            // Every whole frame from 0 up to the last frame is checked, for every animation of
            // both figures.
            const float last = probe::lastFrame(m, static_cast<int>(a));
            for (float f = 0; f <= last; f += 1) {
                const auto pose = probe::pose(m, static_cast<int>(a), f);
                for (const char* j : {"hips", "spine", "head", "foot_l", "foot_r", "lowerleg_l", "lowerleg_r"}) {
                    // Each listed joint must stay above y = 3 in every sampled pose.
                    const float y = probe::position(pose, probe::node(m, j)).y;
                    EXPECT_GT(y, 3.0f) << name << " " << m.animations[a].name << " frame " << f << " " << j;
                }
            }
        }
    }
}

}  // namespace
