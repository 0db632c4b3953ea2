/*
 * Draws the head-up display and the full-screen waiting, statistics and tutorial screens in
 * virtual screen units, reading match state from ingamedata, practiceWorld, settings and the
 * in-game chat. The public render functions are separate per-frame passes that share the anonymous
 * helpers, which turn state into sprites, shadowed text and buttons. The radar maps pitch points
 * through the selected camera preset. Some passes change state while drawing: the chat cursor
 * counter advances, the message frame counters count down, and the tutorial completion screen
 * closes the menu and moves a player. The radar is left out while the projected tutorial target
 * circle would lie under it.
 */
#include "render/hud.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "chat/ingamechat.h"
#include "config/camerapresets.h"
#include "config/settings.h"
#include "core/cp1252.h"
#include "core/ingamedata.h"
#include "core/owndata.h"
#include "core/practiceworld.h"
#include "engine/renderer.h"
#include "match/practice.h"
#include "match/tutorial.h"
#include "render/drawing.h"
#include "render/figures.h"
#include "render/scene.h"
#include "view/hudlogic.h"
#include "view/viewswitches.h"

namespace kf {

namespace {

// Top-left corner of the panel sprite, shared by the waiting, statistics and completion screens
// and by the in-game menu.
constexpr double kPanelX = 112, kPanelY = 134;
// Drawn width of a full power bar; larger powerBar values are clipped to it so the bar never
// outgrows its background.
constexpr std::int16_t kPowerBarFull = 150;
constexpr int kBlinkPeriod = 30;  // the counter runs 0 .. 30
constexpr int kBlinkShown = 16;   // the cursor mark shows while the counter is below this
constexpr double kChatX = 15, kChatHistoryBaseY = 675, kChatLineStep = 15;
// Row r of a team's roster is drawn at y = 200 + 25 * r.
constexpr double kRosterFirstY = 200, kRosterStep = 25;
constexpr double kTutorialTextX = 220, kTutorialTextY = 600, kTutorialLineStep = 15;
// The circle's height above the ground, used both to draw it and to project its rim, so the screen
// box matches the drawn quad.
constexpr double kTutorialCircleZ = 0.002;
constexpr double kTutorialPad = 4;              // the band round the instructions
constexpr Rgba kTutorialBand{0, 0, 0, 120};

// Radar colours while plain kits are on, the same red and blue that buildPlainKits gives kit sets
// 2 and 3.
constexpr TRGB kPlainTeam1{255, 0, 0};
constexpr TRGB kPlainTeam2{0, 0, 255};

// The general floating-point format with the system's decimal separator.
std::string numberText(double v) {
    // QLocale prints with the locale's separator (1.5 shows as "1,5" under a comma locale), and
    // 'g' with precision 6 prints 0.1234567 as "0.123457".
    return utf8ToCp1252(QLocale::system().toString(v, 'g', 6).toStdString());
}

// Presets are numbered from 1; 0 or anything above kCameraPresets means none is selected, and the
// per-preset arrays are read only when this holds.
bool cameraPresetSelected(int p) { return p >= 1 && p <= kCameraPresets; }

// --- radar ---------------------------------------------------------------

TRGB radarTeamColour(int team) {
    // Team 1 is red and every other team blue while plain kits are on; otherwise the team's shirt
    // colour.
    if (settings.plainKits) return team == 1 ? kPlainTeam1 : kPlainTeam2;
    return ingamedata.shirtColour[team];
}

// A radar sprite with its middle on the mapped pitch point.
void radarSprite(std::string_view tex, const TRGB& colour, const TVec2& pitchPoint) {
    // The mapping depends on both the selected preset and its reversed-angle flag.
    const TVec2 p = radarPoint(pitchPoint, cameraPresets.selectedCamera, cameraPresets.reversedAngle);
    // The corner is moved back by half the texture's size, so the sprite's middle lands on the
    // mapped point.
    const TVec2 corner = centredCorner(p, textureWidth(tex), textureHeight(tex));
    drawTintedSprite(tex, colour, corner.x, corner.y);
}

// The ring is drawn after the fill so it lies on top.
void radarDot(const TVec2& pitchPoint, const TRGB& fill, const TRGB& ring) {
    radarSprite("s2", fill, pitchPoint);
    radarSprite("s1", ring, pitchPoint);
}

void radarPlayers() {
    for (int team = 1; team <= kTeams; ++team)
        for (int slot = 1; slot <= rosterSlots(); ++slot) {
            if (!slotUsed(team, slot)) continue;
            // Only a player whose name equals the user's own gets a yellow ring; everyone else
            // gets black.
            const bool own = ingamedata.playerName(team, slot) == ownData.username;
            radarDot(ingamedata.playerPos(team, slot), radarTeamColour(team), own ? kYellow : kBlack);
        }
}

void radarKeepers() {
    // Keepers are shown only when the practice stage is 0, the same test renderShadows uses for
    // their shadows.
    if (practiceWorld.stage != 0) return;
    // Each keeper wears the colour of the team defending his goal.
    const bool swapped = ingamedata.kickoffTeam != 1;
    for (int k = 1; k <= kTeams; ++k) {
        // With two teams and kickoffTeam 2, keeper 1 takes team 2's colour and keeper 2 team 1's.
        const int team = swapped ? kTeams + 1 - k : k;
        radarDot(ingamedata.keeperPos[k], radarTeamColour(team), kBlack);
    }
}

void radarBall() {
    // No ball dot while the ball is not live.
    if (practiceWorld.ballLive) radarSprite("s3", kWhite, ingamedata.ballPos);
}

// Side camera presets use a different background, so radarRect and the drawn background always
// agree.
const char* radarBackground(int camera) { return sideCameraPreset(camera) ? "smallfield2" : "smallfield"; }

// The background is centred on the radar's centre, so its drawn pitch lies
// where the dots are mapped.
TScreenRect radarRect(int camera) {
    const char* tex = radarBackground(camera);
    const double w = textureWidth(tex), h = textureHeight(tex);
    const TVec2 corner = centredCorner(radarCentre(camera), w, h);
    return {corner.x, corner.y, w, h};
}

// --- chat ----------------------------------------------------------------

// A history line of a kind without an in-game colour (never sent by the
// client) is still shown, in white.
TRGB chatColour(int kind) {
    return kind >= 1 && kind <= settings.ingameColors.size() ? settings.ingameColors[kind] : kWhite;
}

void chatInputBox(std::string_view box, double y, const std::string& typed, bool withCursor) {
    drawSprite(box, kTargetBoxX, y);
    // The cursor is a "|" appended to the typed text, not a separate sprite.
    drawShadowText(kChatX, y, withCursor ? typed + "|" : typed, kWhite);
}

// --- debug lines -----------------------------------------------------------

void cameraEditorLines(std::vector<THudText>& out) {
    const int p = cameraPresets.selectedCamera;
    if (!cameraEditor || !cameraPresetSelected(p)) return;
    const bool along = p <= 2;  // presets 1 and 2 tune along y, 3 and 4 along x
    const TFloat3& eye = cameraPresets.eye[p];
    const TFloat3& lookAt = cameraPresets.lookAt[p];
    // The same screen shape the camera uses (1024 x 768 until a resolution is configured).
    const double w = settings.resolutionWidth > 0 ? settings.resolutionWidth : kVirtualWidth;
    const double h = settings.resolutionHeight > 0 ? settings.resolutionHeight : kVirtualHeight;
    const std::array<std::string, 5> texts = {
        "Q- A+  eye       " + numberText(along ? eye.y : eye.x),
        "W- S+  lookAt   " + numberText(along ? lookAt.y : lookAt.x),
        "E- R+  FOV       " + numberText(cameraPresets.fov[p]),
        "D- F+  aspect   " + numberText(w / h + cameraPresets.aspect[p]),
        "scroll altitude    " + numberText(eye.z),
    };
    // Five lines at x 500 and y 50, 70, 90, 110 and 130.
    for (std::size_t i = 0; i < texts.size(); ++i) out.push_back({500, 50 + 20.0 * double(i), texts[i]});
}

// The practice player in practice, else the user's own slot; false for a spectator.
bool ownPlayerPos(TVec2* pos) {
    // In practice the position comes from the practice world whatever the user's slot is.
    if (ingamedata.practice) {
        *pos = practiceWorld.playerPos;
        return true;
    }
    const TSlot own = ownSlot();
    // Team 0 means the user holds no slot.
    if (own.team == 0) return false;
    *pos = ingamedata.playerPos(own.team, own.slot);
    return true;
}

void mouseLines(std::vector<THudText>& out) {
    // Debug mode only; these lines sit at y 170 to 210, below the camera editor's lines.
    if (!debugMode) return;
    out.push_back({500, 170, "mouseX " + numberText(ingamedata.mouseTarget.x)});
    out.push_back({500, 190, "mouseY " + numberText(ingamedata.mouseTarget.y)});
    TVec2 own;
    // The distance line is left out when there is no own player.
    if (ownPlayerPos(&own)) out.push_back({500, 210, "distance " + numberText(distance(own, ingamedata.mouseTarget))});
}

// --- screens -------------------------------------------------------------

void panel() {
    gfx().setSampler(Sampler::Anisotropic);
    drawSprite("panel1", kPanelX, kPanelY);
}

struct TRosterColumn {
    double flagX, readyX, nameX;
};
// Per team the x of the flag, the ready mark and the name; team 1 starts at 220, team 2 at 600.
constexpr TRosterColumn kRosterColumns[kTeams] = {{220, 250, 280}, {600, 630, 660}};

void rosterMarks(int team) {
    const TRosterColumn& c = kRosterColumns[team - 1];
    // r is the packed row that sets y, while rows[r] is the slot number used to look up the
    // player.
    const std::vector<int> rows = rosterRows(team);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = kRosterFirstY + kRosterStep * double(r);
        if (ingamedata.playerReady(team, rows[r])) drawSprite("readySign", c.readyX, y);
        // The flag is drawn 3 units below the row's y.
        drawFlag(ingamedata.playerCountry(team, rows[r]), c.flagX, y + 3);
    }
}

void rosterNames(int team) {
    const TRosterColumn& c = kRosterColumns[team - 1];
    const std::vector<int> rows = rosterRows(team);
    for (std::size_t r = 0; r < rows.size(); ++r)
        drawText(c.nameX, kRosterFirstY + kRosterStep * double(r), ingamedata.playerName(team, rows[r]).view(), kWhite);
}

void leaveButton() { hudButton(kLeaveX, kButtonY, "quit", "quith"); }
void changeButton() { hudButton(kChangeX, kButtonY, "change", "changeh"); }

// Seven rows: the first six read matchStats columns 0 to 5, the last shows the possession share.
constexpr const char* kStatLabels[] = {"Shots total", "Shots on goal", "Offsides", "Throw ins",
                                       "Goal kicks",  "Corner kicks",  "Possession"};
constexpr double kStatFirstY = 300, kStatStep = 20;
constexpr double kStatLabelX = 490;
constexpr double kStatValueX[kTeams] = {350, 650};

// Summed in 64 bits so adding many 32-bit counters cannot overflow.
long long possessionSum(int team) {
    long long s = 0;
    for (std::int32_t c : ingamedata.possessionCounts[team]) s += c;
    return s;
}

// --- tutorial ----------------------------------------------------------------

// The running tutorial step's target circle on the pitch, if one is drawn.
struct TGroundSquare {
    TVec2 centre;
    double half = 0;
};
std::optional<TGroundSquare> tutorialCircleArea() {
    const int stage = practiceWorld.stage, target = practiceWorld.stageTarget;
    // The last step shows its wall instead of a circle.
    if (practiceWorld.stageDone || stage < kFirstTutorialStage || stage >= kLastTutorialStage) return std::nullopt;
    // Only targets 1 to 4 give a circle; any other value draws none.
    if (target < 1 || target > 4) return std::nullopt;
    return TGroundSquare{tutorialTarget(target), tutorialCircleHalfSize(stage)};
}

void tutorialCircle() {
    if (const std::optional<TGroundSquare> a = tutorialCircleArea()) {
        const TVec2 c = a->centre;
        const double h = a->half;
        // The texture fills a square of side 2 * half centred on the target, slightly above the
        // grass.
        groundQuad("tutCircle", c.x - h, c.y - h, c.x + h, c.y + h, kTutorialCircleZ);
    }
}

// Where the target circle shows on the virtual screen this frame: the box of
// points round its rim; nothing when no circle is drawn or the rim reaches
// behind the eye.
std::optional<TScreenRect> tutorialCircleOnScreen() {
    const std::optional<TGroundSquare> a = tutorialCircleArea();
    if (!a) return std::nullopt;
    // The box of 16 projected rim points stands for the circle's screen area.
    constexpr int kRimPoints = 16;
    // Projected pixels are scaled to virtual units: a 1920-wide back buffer gives sx = 1024 /
    // 1920, about 0.533.
    const double sx = kVirtualWidth / gfx().width(), sy = kVirtualHeight / gfx().height();
    // Start with inverted extremes so the first rim point sets all four bounds.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < kRimPoints; ++i) {
        const double angle = 2 * M_PI * i / kRimPoints;
        const Vec3 rim(float(a->centre.x + a->half * std::cos(angle)), float(a->centre.y + a->half * std::sin(angle)),
                       float(kTutorialCircleZ));
        Vec2f px;
        // If any rim point cannot be projected, no box is returned, so the radar stays.
        if (!gfx().projectToScreen(rim, &px)) return std::nullopt;
        x0 = std::min(x0, px.x * sx);
        x1 = std::max(x1, px.x * sx);
        y0 = std::min(y0, px.y * sy);
        y1 = std::max(y1, px.y * sy);
    }
    return TScreenRect{x0, y0, x1 - x0, y1 - y0};
}

// The instructions are printed over the moving pitch and its white lines:
// on a dark see-through band and with the HUD's text shadow they stay
// readable on every background.
void tutorialLines(int stage) {
    // The step's lines with the configured tackle key's name put in.
    const std::vector<std::string> lines = withTackleKeyName(tutorialStepLines(stage), settings.tackleKey);
    if (lines.empty()) return;
    double widest = 0;
    // Widths are in back-buffer pixels and are turned into virtual units below: 300 pixels on a
    // 2048-wide buffer is 150 units.
    for (const std::string& line : lines) widest = std::max(widest, textWidthPixels(line));
    const double toVirtual = kVirtualWidth / gfx().width();
    // The band reaches kTutorialPad beyond the text on every side; three lines give a height of 3
    // * 15 + 8 = 53.
    gfx().drawRect(Rect{float(kTutorialTextX - kTutorialPad), float(kTutorialTextY - kTutorialPad),
                        float(widest * toVirtual + 2 * kTutorialPad),
                        float(kTutorialLineStep * double(lines.size()) + 2 * kTutorialPad)},
                   kTutorialBand);
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawShadowText(kTutorialTextX, kTutorialTextY + kTutorialLineStep * double(i), lines[i], kWhite);
}

void tutorialDoneTexts(int stage) {
    const std::vector<std::string> lines = tutorialDoneLines(stage);
    // The last stage lists all its lines from (300, 200) downward, 15 apart, and has no next
    // button.
    if (stage == kLastTutorialStage) {
        for (std::size_t i = 0; i < lines.size(); ++i) drawText(300, 200 + 15.0 * double(i), lines[i], kWhite);
        return;
    }
    // Other stages show a next button and only the first line.
    hudButton(kReadyX, kButtonY, "next", "nexth");
    if (!lines.empty()) drawText(400, 200, lines.front(), kWhite);
}

}  // namespace

// Ground layers come first, then the models that stand on them.
void renderScreenScenery() {
    renderGrass();
    renderAdboardShadows();
    renderBenchShadows();
    renderBenches();
    renderAdboards();
    renderStadium();
}

void renderScoreBoard() {
    // Practice has no scoreboard.
    if (ingamedata.practice) return;
    drawSprite("scoreBoard", 10, 10);
    drawShadowText(20, 20, clockText(ingamedata.matchMinute, ingamedata.half), kWhite);
    // score is indexed from 0 while teamShortName is indexed by team number 1 and 2.
    drawShadowText(125, 20, std::to_string(ingamedata.score[0]), kWhite);
    drawShadowText(132, 20, ":", kWhite);
    drawShadowText(138, 20, std::to_string(ingamedata.score[1]), kWhite);
    drawShadowText(73, 20, shortNameText(ingamedata.teamShortName[1].view()), kWhite);
    drawShadowText(173, 20, shortNameText(ingamedata.teamShortName[2].view()), kWhite);
}

void renderPowerBar() {
    if (practiceWorld.stageDone) return;  // the completion screen replaces the playing HUD
    gfx().setSampler(Sampler::Anisotropic);
    drawSprite("powerback", 437, 710);
    // A powerBar of 200 is drawn as 150.
    const std::int16_t filled = std::min(ingamedata.powerBar, kPowerBarFull);
    // A zero or negative value leaves only the background.
    if (filled > 0) drawSpriteSized("power", 437, 710, filled, textureHeight("power"));
}

void renderRadar() {
    // The completion screen replaces the playing HUD; the playing frame is
    // drawn after it, so the radar would land on top of its panel.
    if (settings.hideRadar || practiceWorld.stageDone) return;
    // p picks both the background and, through radarRect, where it is placed.
    const int p = cameraPresets.selectedCamera;
    const TScreenRect area = radarRect(p);
    // The radar is opaque: it steps aside while the tutorial's target lies under it.
    const std::optional<TScreenRect> circle = tutorialCircleOnScreen();
    // The radar is skipped for the whole frame when the boxes overlap.
    if (circle && overlaps(*circle, area)) return;
    // Background first; players, keepers and ball are drawn over it.
    drawSprite(radarBackground(p), area.x, area.y);
    radarPlayers();
    radarKeepers();
    radarBall();
}

void renderMenu() {
    if (!ingamedata.menuOpen) return;
    drawSprite("panel1", kPanelX, kPanelY);
    leaveButton();
    // The change button appears only in the training-server view.
    if (ingamedata.viewMode == kTrainingServer) changeButton();
}

void renderChatOverlay() {
    if (settings.hideChat) return;
    TIngameChat& chat = ingameChat;
    // The counter runs 0 to 30 and wraps, a cycle of 31 frames: 16 with the cursor (0 to 15) and
    // 15 without.
    chat.blink = chat.blink >= kBlinkPeriod ? 0 : static_cast<std::uint8_t>(chat.blink + 1);
    const bool cursorOn = chat.blink < kBlinkShown;
    // inputMode 1 puts the cursor in the target box and 2 in the text box, so at most one box
    // shows it.
    if (chat.targetVisible) chatInputBox("editSmall", kTargetBoxY, chat.target, cursorOn && chat.inputMode == 1);
    if (chat.inputOpen) chatInputBox("editBig", kTextBoxY, chat.text, cursorOn && chat.inputMode == 2);
    for (int i = 1; i <= kChatHistory; ++i) {
        const TChatEntry& e = chat.history[static_cast<std::size_t>(i - 1)];
        // Empty entries are skipped but keep their place, so the other lines do not move.
        if (e.text.empty()) continue;
        drawShadowText(kChatX, kChatHistoryBaseY - kChatLineStep * i, historyLineText(e), chatColour(e.kind));
    }
}

void renderMessages() {
    if (ingamedata.goalMessageFrames > 0) {
        // Each call counts down one frame, so a message stays up for as many frames as its counter
        // held.
        --ingamedata.goalMessageFrames;
        drawShadowText(15, 470, ingamedata.goalMessage, kWhite);
    }
    if (ingamedata.infoMessageFrames > 0) {
        --ingamedata.infoMessageFrames;
        drawShadowText(15, 485, ingamedata.infoMessage, kWhite);
    }
}

void renderCursor() {
    gfx().setSampler(Sampler::Point);
    // The sprite's corner is placed 14.5 units up and left of the mouse position.
    drawSprite("cursor", ingamedata.mouseScreenX - 14.5, ingamedata.mouseScreenY - 14.5);
}

// Lines come in a fixed order: camera editor, mouse, then FPS at (50, 10).
std::vector<THudText> debugLines(int fps) {
    std::vector<THudText> out;
    cameraEditorLines(out);
    mouseLines(out);
    if (settings.showFps) out.push_back({50, 10, "FPS: " + std::to_string(fps)});
    return out;
}

void renderDebugLines(int fps) {
    for (const THudText& line : debugLines(fps)) drawText(line.x, line.y, line.text, kWhite);
}

void renderWaitingScreen() {
    renderScreenScenery();
    panel();
    // Ready marks and flags first, then buttons, then names.
    for (int team = 1; team <= kTeams; ++team) rosterMarks(team);
    // Spectators get neither the leave button nor the ready button.
    if (ingamedata.viewMode != kSpectator) {
        leaveButton();
        hudButton(kReadyX, kButtonY, "ready", "readyh");
    }
    if (ingamedata.viewMode == kTrainingServer) changeButton();
    for (int team = 1; team <= kTeams; ++team) rosterNames(team);
}

void renderStatsScreen() {
    renderScreenScenery();
    panel();
    // Both shares come from the summed possession counters of each team.
    const std::array<int, 2> share = possessionShare(possessionSum(1), possessionSum(2));
    for (std::size_t row = 0; row < std::size(kStatLabels); ++row) {
        const double y = kStatFirstY + kStatStep * double(row);
        drawText(kStatLabelX, y, kStatLabels[row], kWhite);
        for (int team = 1; team <= kTeams; ++team) {
            // Row 6, "Possession", shows the team's share; the other rows read matchStats
            // directly.
            const int value = row < 6 ? ingamedata.matchStats[team][row] : share[static_cast<std::size_t>(team - 1)];
            drawText(kStatValueX[team - 1], y, std::to_string(value), kWhite);
        }
    }
}

void renderTutorialStep() {
    if (practiceWorld.stageDone) return;
    const int stage = practiceWorld.stage;
    // Outside the tutorial stages nothing is drawn.
    if (stage < kFirstTutorialStage || stage > kLastTutorialStage) return;
    // The last stage shows wall figures instead of a circle, matching the stages
    // tutorialCircleArea excludes.
    if (stage == kLastTutorialStage) renderWallFigures();
    else tutorialCircle();
    tutorialLines(stage);
}

void renderTutorialDone() {
    // The in-game menu is forced closed while this screen shows.
    ingamedata.menuOpen = false;
    // The camera and the player's shadow centre on the pitch while the screen shows.
    ingamedata.playerPos(1, 1) = {0, 0};
    renderGrass();
    panel();
    // Quit and try-again here; tutorialDoneTexts adds the next button or the closing text.
    hudButton(kLeaveX, kButtonY, "quit", "quith");
    hudButton(kChangeX, kButtonY, "tryAgain", "tryAgainh");
    tutorialDoneTexts(practiceWorld.stage);
}

}  // namespace kf
