/*
 * Draws the 3D figures using one shared player instance and one shared keeper instance. Each
 * figure poses, dresses and draws the same MeshInstance in turn. placeInView sets the world
 * transform and decides visibility, chooseBody swaps the full or coarse body by projected height,
 * and the materials are reset for every figure. renderPlayers draws both keepers and then the
 * players of teams 1 and 2.
 */
#include "render/figures.h"

#include <string>

#include "config/settings.h"
#include "core/ingamedata.h"
#include "core/practiceworld.h"
#include "engine/mesh_instance.h"
#include "engine/renderer.h"
#include "match/tutorial.h"
#include "render/assets.h"
#include "render/drawing.h"
#include "render/kits.h"
#include "render/scene.h"
#include "view/playeranim.h"

namespace kf {

namespace {

constexpr float kHalfPi = 1.5707964f;

// Kit set of a team: its own (0, 1) or the plain red and blue sets (2, 3).
int kitSet(int team) { return (team - 1) + (settings.plainKits ? 2 : 0); }

// Figures drawn shorter than this many pixels wear the coarse body: at that
// size its facets do not show, and the rasteriser's cost is per triangle.
constexpr float kFarBodyPixels = 110;
constexpr float kFigureModelHeight = 232;  // crown of the head, model units

// Shows the full or the coarse body of a figure model as big as it appears
// under `world`; models without the coarse body always show the full one.
void chooseBody(MeshInstance& m, const Mat4& world) {
    // The model-space foot (origin) and crown (height 232) are moved into the world to measure the
    // figure's projected height.
    const Vec4 foot = world * Vec4(0, 0, 0, 1), head = world * Vec4(0, kFigureModelHeight, 0, 1);
    Vec2f a, b;
    // Both points must project; if either fails, far stays false and the full body is shown.
    const bool far = gfx().projectToScreen(Vec3(foot), &a) && gfx().projectToScreen(Vec3(head), &b) &&
                     glm::length(b - a) < kFarBodyPixels;
    // The full body is hidden only when showNode reports a coarse body node, so models without one
    // keep "body".
    if (m.showNode("body_far", far)) m.showNode("body", !far);
}

TextureHandle shoeTexture(int team, int slot) {
    const TextureHandle own = texture(shoeTextureName(team, slot));
    // When the team's own shoe texture is invalid, the keeper shoes are used.
    return own.valid() ? own : texture("GKShoes");
}

void dressPlayer(MeshInstance& m, int t, int s) {
    const int skin = ingamedata.playerSkin(t, s);
    const std::string kit = std::to_string(kitSet(t));
    // A skin value above 2 falls back to skin0.
    m.setMaterialTexture(0, texture("skin" + std::to_string(skin > 2 ? 0 : skin)));
    m.setMaterialTexture(1, texture("hair" + std::to_string(hairTextureIndex(ingamedata.playerHair(t, s), skin))));
    m.setMaterialTexture(2, texture("shirts" + kit));
    m.setMaterialTexture(3, texture("pants" + kit));
    m.setMaterialTexture(4, texture("socks" + kit));
    m.setMaterialTexture(5, shoeTexture(t, s));
}

void drawLabel(int t, int s) {
    const std::string name = ingamedata.playerName(t, s).str();
    const int number = ingamedata.playerNumber(t, s);
    // Shirt number 0 means no number, so the label is the name alone; number 7 gives "7 Name".
    const std::string text = number != 0 ? std::to_string(number) + " " + name : name;
    const TVec2 p = ingamedata.playerPos(t, s);
    Vec2f screen;
    if (!gfx().projectToScreen(Vec3(float(p.x), float(p.y), 0), &screen)) return;
    const double w = textWidthPixels(text);
    // The label is centred on the projected ground point and placed 50 pixels above it; printing
    // it twice gives a one-pixel black shadow.
    const double x = screen.x - w / 2, y = screen.y - 50;
    printTextPixels(x + 1, y + 1, text, kBlack);
    printTextPixels(x, y, text, ingamedata.playerHighlight(t, s) ? kYellow : kWhite);
}

}  // namespace

void renderPlayers() {
    gfx().setSampler(Sampler::Anisotropic);
    // A finished practice stage skips every figure, keepers included.
    if (practiceWorld.stageDone) return;
    renderKeeper(1);
    renderKeeper(2);
    const int n = rosterSlots();
    for (int t = 1; t <= 2; ++t)
        for (int s = 1; s <= n; ++s) renderPlayer(t, s);
}

void renderPlayer(int t, int s) {
    if (!slotUsed(t, s) || !gameModels.player) return;
    MeshInstance& m = *gameModels.player;
    gfx().setDepthTest(true);
    const TVec2 p = ingamedata.playerPos(t, s);
    const Mat4 world = worldMatrix(float(bodyScale(ingamedata.playerBody(t, s))), kHalfPi,
                                   float(figureAngle(ingamedata.playerDir(t, s))), Vec3(float(p.x), float(p.y), 0));
    // A figure that placeInView rejects is not drawn and gets no label.
    if (!placeInView(m, world)) return;
    chooseBody(m, world);
    // The instance is shared, so each figure is dressed again; otherwise it would wear the
    // previous figure's textures.
    dressPlayer(m, t, s);
    const double frame = playerAnimFrame(t, s);
    m.setAnimation(playerAnimName(t, s), float(frame));
    gfx().setSampler(Sampler::Anisotropic);
    gfx().drawMesh(m);
    drawLabel(t, s);
}

void renderKeeper(int k) {
    // Keepers are drawn only in practice stage 0.
    if (practiceWorld.stage != 0 || !gameModels.goalkeeper) return;
    MeshInstance& m = *gameModels.goalkeeper;
    gfx().setDepthTest(true);
    const TVec2 p = ingamedata.keeperPos[k];
    const Mat4 world = worldMatrix(0.00115f, kHalfPi, float(keeperAngle(k)), Vec3(float(p.x), float(p.y), 0));
    if (!placeInView(m, world)) return;
    chooseBody(m, world);
    // The soccer_body node shows only on the keeper who holds the ball.
    m.showNode("soccer_body", ingamedata.keeperWithBall == k);
    // With kick-off team 1 each keeper wears his own team's shorts and socks, else the other's.
    const int team = ingamedata.kickoffTeam == 1 ? k : 3 - k;
    const std::string kit = std::to_string(kitSet(team));
    m.setMaterialTexture(0, texture("hair0"));
    m.setMaterialTexture(1, texture("GKShirt"));
    m.setMaterialTexture(2, texture("pants" + kit));
    m.setMaterialTexture(3, texture("socks" + kit));
    m.setMaterialTexture(4, texture("GKShoes"));
    m.setMaterialTexture(5, texture("skin0"));
    m.setMaterialTexture(6, texture("GKGloves"));
    m.setMaterialTexture(7, texture("ball"));
    const double frame = keeperAnimFrame(k);
    m.setAnimation(keeperAnimName(k), float(frame));
    gfx().setSampler(Sampler::Anisotropic);
    gfx().drawMesh(m);
}

void renderWallFigures() {
    if (!gameModels.player) return;
    MeshInstance& m = *gameModels.player;
    gfx().setDepthTest(true);
    // Wall figures all use animation 0, frame 0, and are not dressed here, so they keep whatever
    // materials were last set on the shared instance.
    m.setAnimation(0, 0);
    for (double x : kWallX) {
        const Mat4 world = worldMatrix(0.0012f, kHalfPi, 0, Vec3(float(x), float(kWallY), 0));
        chooseBody(m, world);
        // The world matrix is passed straight to drawMesh rather than through placeInView, so wall
        // figures get no visibility test.
        gfx().drawMesh(m, world);
    }
}

}  // namespace kf
