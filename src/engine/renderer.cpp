/*
 * Turns drawing requests into GL calls on the drawing context. Meshes are drawn at once with the
 * mesh program, after the quad batch is flushed so earlier quads keep their order; 3D quads and 2D
 * sprites, rectangles and glyphs are queued into the immediate batch_ or, for screen-space quads
 * while overlayLast_ is set, the deferred overlay_. One GlStateCache shared by all of them skips
 * redundant state changes and is reset at each beginScene(). init() runs first in the context,
 * then each frame goes beginScene(), camera and lights, drawing, endScene().
 */
#include "engine/renderer.h"

#include <QOpenGLContext>

#include <cmath>
#include <optional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/gl_functions.h"
#include "engine/mesh_instance.h"
#include "engine/meshes.h"
#include "engine/textures.h"

namespace kf {

namespace {

constexpr float alphaCut = 0.5f;  // cut-out textures such as the nets
constexpr float defaultMaxAnisotropy = 8.0f;
constexpr uint32_t textureMaxAnisotropy = 0x84FE;

// Scales 0..255 channels to 0..1 for the shader uniforms; alpha is dropped.
Vec3 toVec3(Rgba c) { return Vec3(c.r, c.g, c.b) / 255.0f; }

void setColour(uint8_t (&out)[4], Rgba c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

}  // namespace

Renderer::Renderer(TextureManager& textures) : textures_(textures) {}

Renderer::~Renderer() = default;

bool Renderer::init(std::string* error) {
    if (!buildMeshProgram(&mesh_, error) || !batch_.init(error) || !overlay_.init(error)) return false;
    overlay_.setDeferred(true);
    GlFunctions* f = gl();
    whiteTexture_ = createGlTexture(Image(1, 1, white), false);
    // Sampler slot is point * 2 + clamp: 0 linear repeat, 1 linear clamp, 2 point repeat, 3 point
    // clamp; samplerObject() relies on this order.
    f->glGenSamplers(4, samplers_);
    aniso_ = hasAnisotropicFiltering();
    // On a software rasteriser every texel fetch counts: the nearest mip level
    // (bilinear) costs half of blending two (trilinear) and looks nearly alike.
    const int minFilter = softwareRenderer() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    for (int i = 0; i < 4; ++i) {
        const uint32_t s = samplers_[i];
        const bool point = i >= 2, clamp = i % 2 == 1;
        f->glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : minFilter);
        f->glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const int wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        f->glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
        f->glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    }
    // A negative value picks the default, 1 on a software rasteriser and 8 otherwise; a value set
    // earlier is kept and applied now.
    if (maxAnisotropy_ < 0) maxAnisotropy_ = softwareRenderer() ? 1.0f : defaultMaxAnisotropy;
    setMaxAnisotropy(maxAnisotropy_);
    f->glUseProgram(mesh_.id);
    f->glUniform1i(mesh_.tex, 0);
    f->glUniform1f(mesh_.alphaCut, alphaCut);
    f->glUseProgram(0);
    // Triangles counter-clockwise in model space are clockwise on screen
    // under the left-handed view.
    f->glFrontFace(GL_CW);
    f->glCullFace(GL_BACK);
    f->glDepthFunc(GL_LEQUAL);
    f->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The direct GL calls above bypassed the cache, so its view of the state is thrown away.
    state_.invalidate();
    return true;
}

// Mesa's software rasterisers filter anisotropically at several times the
// cost of trilinear filtering (about 20 ms a frame for the full-screen grass
// on two cores), which the frame budget cannot carry.
bool Renderer::softwareRenderer() {
    // A null renderer string counts as empty, so no software rasteriser is reported.
    const auto* r = reinterpret_cast<const char*>(gl()->glGetString(GL_RENDERER));
    const std::string name = r ? r : "";
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos;
}

void Renderer::setMaxAnisotropy(float n) {
    // The value is stored even before init(); while the samplers do not exist or anisotropy is
    // unsupported nothing reaches GL, and init() applies the stored value. Only the two linear
    // samplers take it.
    maxAnisotropy_ = std::clamp(n, 1.0f, 16.0f);
    if (!samplers_[0] || !aniso_) return;
    for (int i = 0; i < 2; ++i)
        gl()->glSamplerParameterf(samplers_[i], textureMaxAnisotropy, maxAnisotropy_);
}

void Renderer::destroy() {
    GlFunctions* f = gl();
    if (!f) return;
    batch_.destroy();
    overlay_.destroy();
    fonts_.clear();
    if (mesh_.id) f->glDeleteProgram(mesh_.id);
    if (whiteTexture_) f->glDeleteTextures(1, &whiteTexture_);
    if (samplers_[0]) f->glDeleteSamplers(4, samplers_);
    // Zeroed names mark the renderer as torn down; setMaxAnisotropy() then only stores its value.
    mesh_.id = whiteTexture_ = 0;
    samplers_[0] = 0;
}

void Renderer::setTarget(int w, int h) {
    // Kept at least 1 because printText() divides by width_ and height_.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    gl()->glViewport(0, 0, width_, height_);
    // With no virtual size the screen matrix follows the pixel size, so it is rebuilt.
    setVirtualScreen(virtualW_, virtualH_);
}

void Renderer::clear(Rgba colour, float depth) {
    // Quads queued so far are drawn before the clear instead of being wiped by it.
    batch_.flush(state_);
    GlFunctions* f = gl();
    // The depth mask also gates glClear on the depth buffer, so writing is turned on first.
    state_.setDepthWrite(true);
    f->glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
    f->glClearDepth(depth);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::beginScene() {
    // Someone else (Qt) may have touched the GL state since the last frame.
    state_.invalidate();
    meshUniformsDirty_ = true;
    drawCalls_ = 0;
    batch_.resetCounters();
    overlay_.resetCounters();
}

void Renderer::endScene() {
    // The overlay goes last so deferred 2D quads lie over everything else in the frame.
    batch_.flush(state_);
    overlay_.flush(state_);
}

void Renderer::submit() {
    // Only the immediate batch is drawn here; the deferred overlay waits for endScene().
    batch_.flush(state_);
    gl()->glFlush();
}

void Renderer::setCamera(const Camera& c) {
    projection_ = c.projection();
    view_ = c.view();
    viewProjectionChanged();
}

void Renderer::setView(const Mat4& m) {
    view_ = m;
    viewProjectionChanged();
}

void Renderer::setProjection(const Mat4& m) {
    projection_ = m;
    viewProjectionChanged();
}

void Renderer::viewProjectionChanged() {
    viewProj_ = projection_ * view_;
    frustum_ = Frustum(viewProj_);
    // Only batch_ gets the 3D matrix: quads in space 1 always go there, never to the overlay.
    batch_.setMatrix(state_, 1, viewProj_);
    meshUniformsDirty_ = true;
}

void Renderer::setAmbient(Rgba c) {
    ambient_ = toVec3(c);
    meshUniformsDirty_ = true;
}

void Renderer::setDirectionalLight(const Vec3& dir, Rgba diffuse) {
    lightDir_ = glm::normalize(dir);
    lightDiffuse_ = toVec3(diffuse);
    meshUniformsDirty_ = true;
}

uint32_t Renderer::samplerObject(bool clamp) const {
    return samplers_[(sampler_ == Sampler::Point ? 2 : 0) + (clamp ? 1 : 0)];
}

// Uniform calls apply to the program in use, so the mesh program must be bound first, as
// drawMesh() does.
void Renderer::applyMeshUniforms() {
    GlFunctions* f = gl();
    if (meshUniformsDirty_) {
        f->glUniformMatrix4fv(mesh_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
        f->glUniform3fv(mesh_.ambient, 1, glm::value_ptr(ambient_));
        f->glUniform3fv(mesh_.lightDir, 1, glm::value_ptr(lightDir_));
        f->glUniform3fv(mesh_.lightDiffuse, 1, glm::value_ptr(lightDiffuse_));
        meshUniformsDirty_ = false;
        // Fresh uniforms also force the lighting switch to be sent again.
        lightingUniform_ = -1;
    }
    if (lightingUniform_ != int(lighting_)) {
        f->glUniform1i(mesh_.lighting, lighting_);
        lightingUniform_ = lighting_;
    }
}

void Renderer::drawMesh(const MeshInstance& inst) {
    const GpuMesh* gpu = inst.gpu();
    if (!gpu) return;
    batch_.flush(state_);  // what was queued before is drawn before
    GlFunctions* f = gl();
    state_.useProgram(mesh_.id);
    applyMeshUniforms();
    state_.bindVao(gpu->vertexArray());
    state_.setDepthTest(depthTest_);
    state_.setDepthWrite(true);
    state_.setBlend(false);
    state_.setCull(cull_);
    state_.bindSampler(samplerObject(false));

    const MeshData& data = inst.data();
    const std::vector<Mat4>& globals = inst.nodeGlobals();
    // -2 matches no primitive's skin (rigid is -1), so the first drawn primitive always sets the
    // skinned flag.
    int lastSkin = -2;
    // Skinned primitives all share the instance's world matrix: upload it once.
    std::optional<Mat4> lastWorld;
    for (const MeshPrimitive& p : data.primitives) {
        // Empty primitives and those under a hidden node are skipped; primitives without a node
        // always draw.
        if (p.indexCount == 0 || (p.node >= 0 && !inst.nodeVisible(p.node))) continue;
        const bool rigid = p.skin < 0;
        const Mat4 m = rigid && p.node >= 0 ? world_ * globals[p.node] : world_;
        // Only rigid parts are culled: their bounds moved by m show where they are, while skinned
        // vertices move with the joints.
        if (rigid && inst.nodeCulling() && !frustum_.intersects(transformBox(p.bounds, m))) continue;
        // The empty optional differs from every matrix, so the first drawn primitive uploads its
        // world.
        if (lastWorld != m) {
            f->glUniformMatrix4fv(mesh_.world, 1, GL_FALSE, glm::value_ptr(m));
            // Normals use the inverse transpose of the upper 3x3, which keeps them perpendicular
            // to surfaces under non-uniform scale.
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(m)));
            f->glUniformMatrix3fv(mesh_.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
            lastWorld = m;
        }
        if (p.skin != lastSkin) {
            f->glUniform1i(mesh_.skinned, !rigid);
            if (!rigid) {
                const std::vector<Mat4>& joints = inst.jointMatrices(p.skin);
                f->glUniformMatrix4fv(mesh_.joints, GLsizei(joints.size()), GL_FALSE,
                                      glm::value_ptr(joints[0]));
            }
            lastSkin = p.skin;
        }
        // Texture choice: the instance's override, then the model's embedded image, then the 1x1
        // white texture.
        uint32_t tex = textures_.glName(inst.materialTexture(p.material));
        if (!tex) tex = gpu->materialTexture(p.material);
        if (!tex) tex = whiteTexture_;
        state_.bindTexture(tex);
        // A material index past the list draws with a white factor.
        const Rgba factor = p.material < int(data.materials.size()) ? data.materials[p.material].factor : white;
        f->glUniform4f(mesh_.colour, factor.r / 255.0f, factor.g / 255.0f, factor.b / 255.0f,
                       factor.a / 255.0f);
        // The range lets the software rasteriser shade only this primitive's vertices.
        f->glDrawRangeElements(GL_TRIANGLES, p.minVertex, p.maxVertex, GLsizei(p.indexCount),
                               GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(uintptr_t(p.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
}

void Renderer::queue(uint32_t tex, bool opaque, bool depth, int space, const QuadVertex (&v)[4]) {
    // Blending follows the texture's opacity and the first vertex's alpha; an opaque texture
    // tinted with alpha 255 stays unblended.
    const bool blend = !opaque || v[0].colour[3] != 255;
    // Screen-space quads go to the deferred overlay while overlayLast_ is set; all others go to
    // the immediate batch.
    QuadBatch& target = space == 0 && overlayLast_ ? overlay_ : batch_;
    // Every quad shows its texture once: with repeat, filtering at an edge
    // would mix in the opposite edge (a dark seam where the grass halves meet).
    target.add(state_, QuadRun{tex, samplerObject(true), depth, blend, space}, v);
}

void Renderer::drawQuad(TextureHandle t, const Vec3 (&c)[4], Rgba colour) {
    bool opaque = false;
    const uint32_t tex = textures_.glName(t, &opaque);
    if (!tex) return;
    // Corner c[0] gets texture coordinate (0,0), and the corners go round to c[3] at (0,1).
    static constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].pos = c[i];
        v[i].uv = Vec2f(uv[i][0], uv[i][1]);
        setColour(v[i].colour, colour);
    }
    queue(tex, opaque, depthTest_, 1, v);
}

Ray Renderer::pickRay(float px, float py) const {
    return rayFromScreen(px, py, float(width_), float(height_), view_, projection_);
}

bool Renderer::projectToScreen(const Vec3& world, Vec2f* pixel) const {
    return kf::projectToScreen(world, float(width_), float(height_), view_, projection_, pixel);
}

void Renderer::setVirtualScreen(float w, float h) {
    virtualW_ = w;
    virtualH_ = h;
    // A size of 0 or less on an axis falls back to the pixel size.
    const float vw = w > 0 ? w : float(width_), vh = h > 0 ? h : float(height_);
    // Origin at the top left with y down, because bottom is vh and top 0: on a 640x480 virtual
    // screen the point (640, 480) is the bottom-right corner.
    const Mat4 screen = glm::ortho(0.0f, vw, vh, 0.0f, -1.0f, 1.0f);
    batch_.setMatrix(state_, 0, screen);
    overlay_.setMatrix(state_, 0, screen);
}

void Renderer::queue2D(uint32_t tex, bool opaque, const Rect& d, float u0, float v0, float u1,
                       float v1, Rgba c) {
    QuadVertex v[4];
    v[0].pos = Vec3(d.x, d.y, 0);
    v[1].pos = Vec3(d.x + d.w, d.y, 0);
    v[2].pos = Vec3(d.x + d.w, d.y + d.h, 0);
    v[3].pos = Vec3(d.x, d.y + d.h, 0);
    v[0].uv = Vec2f(u0, v0);
    v[1].uv = Vec2f(u1, v0);
    v[2].uv = Vec2f(u1, v1);
    v[3].uv = Vec2f(u0, v1);
    for (QuadVertex& q : v) setColour(q.colour, c);
    queue(tex, opaque, false, 0, v);
}

void Renderer::drawSprite(TextureHandle t, float x, float y, Rgba colour) {
    drawSprite(t, Rect{x, y, float(textures_.width(t)), float(textures_.height(t))}, colour);
}

void Renderer::drawSprite(TextureHandle t, const Rect& dst, Rgba colour) {
    bool opaque = false;
    const uint32_t tex = textures_.glName(t, &opaque);
    if (tex) queue2D(tex, opaque, dst, 0, 0, 1, 1, colour);
}

void Renderer::drawSprite(TextureHandle t, const Rect& src, const Rect& dst, Rgba colour) {
    bool opaque = false;
    const uint32_t tex = textures_.glName(t, &opaque);
    // Source pixels become texture coordinates: on a 256-pixel-wide texture, src x 64 and w 32
    // give u from 0.25 to 0.375.
    const float w = float(textures_.width(t)), h = float(textures_.height(t));
    if (!tex || w <= 0 || h <= 0) return;
    queue2D(tex, opaque, dst, src.x / w, src.y / h, (src.x + src.w) / w, (src.y + src.h) / h, colour);
}

void Renderer::drawRect(const Rect& dst, Rgba colour) {
    // The white texture tinted by colour; it is passed as opaque, so only a colour alpha below 255
    // turns blending on.
    queue2D(whiteTexture_, true, dst, 0, 0, 1, 1, colour);
}

void Renderer::printText(Font& f, float x, float y, std::string_view utf8, Rgba colour) {
    // Glyph quads are placed on whole pixels and converted to virtual units,
    // so point sampling shows them unscaled and crisp.
    const float sx = (virtualW_ > 0 ? virtualW_ : float(width_)) / width_;
    const float sy = (virtualH_ > 0 ? virtualH_ : float(height_)) / height_;
    float pen = std::round(x);
    const float top = std::round(y);
    const float aw = float(f.atlasWidth()), ah = float(f.atlasHeight());
    // Reused member storage keeps its capacity between calls.
    std::vector<std::pair<const Glyph*, float>>& placed = placedGlyphs_;  // atlas final first
    placed.clear();
    for (size_t i = 0; i < utf8.size();) {
        const Glyph* g = f.glyph(nextCodePoint(utf8, &i));
        // Code points without a glyph are skipped and add no advance.
        if (!g) continue;
        placed.emplace_back(g, pen);
        pen += g->advance;
    }
    // The texture name is read only after every glyph has been looked up above.
    const uint32_t tex = f.atlasTexture();
    if (!tex) return;
    for (const auto& [g, penX] : placed) {
        // Glyphs of zero width only move the pen.
        if (g->w == 0) continue;
        const float gx = std::round(penX + g->left), gy = std::round(top + g->top);
        queue2D(tex, false, Rect{gx * sx, gy * sy, g->w * sx, g->h * sy}, g->x / aw, g->y / ah,
                (g->x + g->w) / aw, (g->y + g->h) / ah, colour);
    }
}

}  // namespace kf
