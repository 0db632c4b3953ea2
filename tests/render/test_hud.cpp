// Draws the head-up display and the match screens with the real HUD textures
// into the match window under Xvfb and checks, with tolerances, pixels that
// show each piece is there and in its place. The window is 1024 x 768, so a
// virtual unit is one pixel. Screenshots of the full screens are saved in the
// working folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLocale>

#include <functional>

#include "chat/ingamechat.h"
#include "config/camerapresets.h"
#include "config/settings.h"
#include "core/ingamedata.h"
#include "core/owndata.h"
#include "core/pitch.h"
#include "core/practiceworld.h"
#include "engine/engine_app.h"
#include "engine/renderer.h"
#include "match/practice.h"
#include "match/tutorial.h"
#include "render/assets.h"
#include "render/drawing.h"
#include "render/hud.h"
#include "render/scene.h"
#include "view/camera.h"
#include "view/hudlogic.h"
#include "view/viewswitches.h"

namespace kf {
namespace {

// The back buffer and every probe rectangle below use these bounds, and frame() checks each grab
// against them.
constexpr int W = 1024, H = 768;

// Draws each frame on black with the camera taken from updateCamera, then calls whatever draw
// holds; frame() sets draw for exactly one grab.
class HudApp : public EngineApp {
public:
    std::function<void()> draw;
    void onRender() override {
        Renderer& r = renderer();
        r.clear(Rgba{0, 0, 0, 255});
        r.beginScene();
        r.setVirtualScreen(1024, 768);
        // updateCamera runs once per frame before draw, and the renderer keeps this camera
        // afterwards, so projectToScreen in a test uses the camera of the last rendered frame.
        const TCameraView v = updateCamera();
        Camera c;
        c.fov = float(v.fov);
        c.aspect = float(v.aspect);
        c.zNear = float(v.nearPlane);
        c.zFar = float(v.farPlane);
        c.eye = Vec3(v.eye[0], v.eye[1], v.eye[2]);
        c.target = Vec3(v.target[0], v.target[1], v.target[2]);
        c.up = Vec3(v.up[0], v.up[1], v.up[2]);
        r.setCamera(c);
        if (draw) draw();
        present();
    }
};

// Each channel may differ by up to tol; near(c, 142, 180, 218, 50), for example, accepts red from
// 92 to 192.
bool near(QRgb c, int r, int g, int b, int tol = 40) {
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}
bool isWhite(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }

// QRect's right() and bottom() are inclusive, so QRect(20, 20, 30, 14) visits exactly 30 by 14
// pixels, x 20 to 49.
int countPixels(const QImage& img, const QRect& r, const std::function<bool(QRgb)>& pred) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pred(img.pixel(x, y))) ++n;
    return n;
}
// Counts the pixels whose channels differ by more than 24 between the two images; the tests expect
// 0 for identical areas and a few hundred for a button that changed.
int differing(const QImage& a, const QImage& b, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!near(a.pixel(x, y), qRed(b.pixel(x, y)), qGreen(b.pixel(x, y)), qBlue(b.pixel(x, y)), 24)) ++n;
    return n;
}

class Hud : public ::testing::Test {
protected:
    // Runs once for the whole suite: one window, renderer and set of loaded textures and models
    // serve every test, while SetUp resets the game state each test changes.
    static void SetUpTestSuite() {
        // Selects the X platform plugin, so frames are drawn into a real X window.
        qputenv("QT_QPA_PLATFORM", "xcb");
        // argc and argv are static because a QGuiApplication needs them to stay valid for its
        // whole life, which here outlasts this function.
        static int argc = 1;
        static char name[] = "test_hud";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
        app_ = new HudApp;
        app_->setBackBufferSize(W, H);
        app_->initialise();
        ASSERT_TRUE(app_->waitUntilReady());
        // The render context and asset managers point at the app's renderer and textures before
        // the HUD textures and models are loaded into them.
        renderContext = {&app_->renderer(), &app_->textures()};
        assetManagers.textures = &app_->textures();
        assetManagers.meshes = &app_->meshes();
        loadHudTextures();
        loadStaticModels();
        loadPlayerModel();
        // A wrong data folder fails here once, naming the folder, instead of failing in each test.
        ASSERT_EQ(textureWidth("panel1"), 800) << "HUD textures from " << dataPath("data").c_str();
    }
    static void TearDownTestSuite() {
        // The models are cleared before the app that loaded them is deleted.
        gameModels = TGameModels{};
        delete app_;
        app_ = nullptr;
        renderContext = {};
        assetManagers = {};
    }
    // Fresh globals for each test: pitch size 3, the window's resolution, the playing phase with
    // one player per side and the mouse at 0, 0.
    void SetUp() override {
        resetIngamedata();
        setPitchSize(3);
        practiceWorld = TPracticeWorld{};
        settings = TSettings{};
        settings.resolutionWidth = W;
        settings.resolutionHeight = H;
        cameraPresets = TCameraPresets{};
        ingameChat = TIngameChat{};
        ownData = TOwnData{};
        cameraEditor = debugMode = false;
        ingamedata.phase = kPlaying;
        ingamedata.teamSize = 1;
        ingamedata.mouseScreenX = ingamedata.mouseScreenY = 0;
    }

    // Installs draw for one grab and removes it again, so a later frame draws nothing extra; the
    // grab is converted to RGB32 so that pixel() gives comparable QRgb values.
    static QImage frame(const std::function<void()>& draw) {
        app_->draw = draw;
        QImage img = app_->grabFrame().convertToFormat(QImage::Format_RGB32);
        app_->draw = nullptr;
        EXPECT_EQ(img.size(), QSize(W, H));
        return img;
    }
    static void save(const QImage& img, const char* file) { EXPECT_TRUE(img.save(file)) << file; }

    static HudApp* app_;
};
HudApp* Hud::app_ = nullptr;

TEST_F(Hud, ScoreBoardShowsOnlinePlayAndNotInPractice) {
    ingamedata.matchMinute = 46;
    ingamedata.half = 1;
    ingamedata.score = {2, 1};
    ingamedata.teamShortName[1] = "abc";
    ingamedata.teamShortName[2] = "XYZ";
    // The same scores are drawn once online and once in practice, where the board must not appear
    // at all.
    const QImage online = frame(renderScoreBoard);
    ingamedata.practice = true;
    const QImage practice = frame(renderScoreBoard);
    // The board's frame colour just inside its top left corner (10, 10), nothing outside.
    // The board's one-pixel frame: left edge at x 10, right edge at x 229 (220 wide), nothing outside.
    EXPECT_TRUE(near(online.pixel(10, 27), 142, 180, 218, 50)) << std::hex << online.pixel(10, 27);
    EXPECT_TRUE(near(online.pixel(229, 27), 142, 180, 218, 50)) << std::hex << online.pixel(229, 27);
    EXPECT_TRUE(near(online.pixel(9, 27), 0, 0, 0, 10));
    EXPECT_TRUE(near(online.pixel(230, 27), 0, 0, 0, 10));
    // The clock, the score and team 2's short name each need more than 10 white pixels in their
    // area of the board.
    EXPECT_GT(countPixels(online, QRect(20, 20, 30, 14), isWhite), 10) << "clock";
    EXPECT_GT(countPixels(online, QRect(125, 20, 20, 14), isWhite), 10) << "score";
    EXPECT_GT(countPixels(online, QRect(173, 20, 35, 14), isWhite), 10) << "team 2";
    // qGray above 20 means anything brighter than near-black, so a count of 0 means nothing was
    // drawn in the board's area.
    EXPECT_EQ(countPixels(practice, QRect(0, 0, 260, 60), [](QRgb c) { return qGray(c) > 20; }), 0);
}

TEST_F(Hud, PowerBarFillsToItsValue) {
    ingamedata.powerBar = 0;
    const QImage empty = frame(renderPowerBar);
    // Inside the empty bar's dark middle; the fill is left of x 437 + value.
    EXPECT_TRUE(near(empty.pixel(437 + 75, 717), 0, 0, 0, 90)) << std::hex << empty.pixel(512, 717);
    // Each row probes a column 6 pixels high at x 437 plus an offset and expects it to differ from
    // the empty bar exactly when the offset is below the value. Value 75 fills 437 + 70 and leaves
    // 437 + 80; value 4 fills 437 + 2 but not 437 + 10.
    struct Row {
        int value, probeX;
        bool filled;
    } rows[] = {{150, 437 + 145, true}, {150, 437 + 5, true}, {75, 437 + 70, true}, {75, 437 + 80, false},
                {4, 437 + 2, true},     {4, 437 + 10, false}};
    for (const Row& r : rows) {
        ingamedata.powerBar = static_cast<std::int16_t>(r.value);
        const QImage img = frame(renderPowerBar);
        const bool differs = differing(img, empty, QRect(r.probeX, 714, 1, 6)) > 0;
        EXPECT_EQ(differs, r.filled) << "power " << r.value << " at x " << r.probeX;
    }
}

TEST_F(Hud, RadarPlacesDotsByPresetAndMirrorsReversed) {
    // One player, in magenta, with no ball and no keepers, so any magenta on the radar belongs to
    // that player's dot.
    ingamedata.teamSize = 2;
    ingamedata.playerName(1, 1) = "Alpha";
    ingamedata.playerPos(1, 1) = {2, 3};
    ingamedata.shirtColour[1] = {255, 0, 255};
    practiceWorld.ballLive = false;
    practiceWorld.stage = 1;  // no keepers
    // The dots' middles on pitch size 3 (side line 4.345, goal line 6.52).
    struct Row {
        int preset;
        bool reversed;
        double x, y;
    } rows[] = {{1, false, 162.95, 256.90}, {2, false, 162.95, 256.90}, {3, false, 202.13, 124.14},
                {1, true, 69.05, 139.10},   {3, true, 83.87, 217.86}};
    auto magenta = [](QRgb c) { return near(c, 255, 0, 255, 60); };
    for (const Row& r : rows) {
        cameraPresets.selectedCamera = static_cast<std::uint8_t>(r.preset);
        cameraPresets.reversedAngle = r.reversed;
        const QImage img = frame(renderRadar);
        const std::string where = "preset " + std::to_string(r.preset) + (r.reversed ? " reversed" : "");
        const QRgb centre = img.pixel(int(r.x), int(r.y));
        EXPECT_TRUE(magenta(centre)) << where << " " << std::hex << centre;
        // The magenta count in an 80-by-80 square must equal the count in the 10-by-10 square at
        // the point, so there is no second dot and no stray magenta nearby.
        EXPECT_EQ(countPixels(img, QRect(int(r.x) - 40, int(r.y) - 40, 80, 80), magenta),
                  countPixels(img, QRect(int(r.x) - 5, int(r.y) - 5, 10, 10), magenta))
            << "only one dot, " << where;
        // As much of the dot on each side of its point.
        const int left = countPixels(img, QRect(int(r.x) - 6, int(r.y) - 6, 6, 12), magenta);
        const int right = countPixels(img, QRect(int(r.x) + 1, int(r.y) - 6, 6, 12), magenta);
        EXPECT_LE(std::abs(left - right), 6) << where << ": " << left << " left, " << right << " right";
    }
    // Preset 3 draws the wider field, whose green reaches x 250 to 264.
    cameraPresets.selectedCamera = 3;
    cameraPresets.reversedAngle = false;
    const QImage field2 = frame(renderRadar);
    EXPECT_GT(countPixels(field2, QRect(250, 100, 15, 100), [](QRgb c) { return qGreen(c) > 60; }), 100)
        << "the side cameras' field is the wider one";
    // With hideRadar set, nothing brighter than near-black appears in the radar's area.
    settings.hideRadar = true;
    EXPECT_EQ(countPixels(frame(renderRadar), QRect(0, 0, 300, 350), [](QRgb c) { return qGray(c) > 20; }), 0);
}

TEST_F(Hud, RadarColoursOwnPlayerKeepersBallAndPlainKits) {
    ingamedata.teamSize = 1;
    ingamedata.playerName(1, 1) = "Me";
    ingamedata.playerName(2, 1) = "Other";
    ingamedata.playerPos(1, 1) = {0, 2};
    ingamedata.playerPos(2, 1) = {0, -2};
    ingamedata.keeperPos[1] = {-2, -6};
    ingamedata.keeperPos[2] = {2, 6};
    ingamedata.ballPos = {2, 0};
    ingamedata.shirtColour[1] = {255, 0, 255};
    ingamedata.shirtColour[2] = {0, 255, 255};
    // The matching username makes player (1, 1) the own player, who gets the yellow ring.
    ownData.username = "Me";
    // Finds each dot through radarPoint with the current preset, so the probes follow the same
    // mapping the radar uses.
    auto dot = [](const TVec2& p) {
        const TVec2 q = radarPoint(p, cameraPresets.selectedCamera, cameraPresets.reversedAngle);
        return QRect(int(q.x) - 5, int(q.y) - 5, 10, 10);
    };
    auto yellow = [](QRgb c) { return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < 90; };
    auto colourAt = [&](const QImage& img, const TVec2& p, int r, int g, int b) {
        // True when more than 4 pixels of that colour lie in the 10-by-10 square round the point.
        return countPixels(img, dot(p), [&](QRgb c) { return near(c, r, g, b, 60); }) > 4;
    };
    practiceWorld.stage = 0;
    practiceWorld.ballLive = true;
    // With team 1 kicking off, keeper 1 wears team 1's colour; setting kickoffTeam to 2 below
    // swaps the keepers' colours.
    ingamedata.kickoffTeam = 1;
    QImage img = frame(renderRadar);
    EXPECT_GT(countPixels(img, dot({0, 2}), yellow), 3) << "own ring";
    EXPECT_EQ(countPixels(img, dot({0, -2}), yellow), 0) << "other ring";
    EXPECT_TRUE(colourAt(img, {-2, -6}, 255, 0, 255)) << "keeper 1 in team 1's colour";
    EXPECT_TRUE(colourAt(img, {2, 6}, 0, 255, 255)) << "keeper 2 in team 2's colour";
    EXPECT_GT(countPixels(img, dot({2, 0}), isWhite), 3) << "ball";

    ingamedata.kickoffTeam = 2;
    img = frame(renderRadar);
    EXPECT_TRUE(colourAt(img, {-2, -6}, 0, 255, 255)) << "keepers swapped";
    EXPECT_TRUE(colourAt(img, {2, 6}, 255, 0, 255));

    // Plain kits draw team 1 red and team 2 blue; stage 2 hides the keepers, and a ball that is
    // not live is not drawn.
    settings.plainKits = true;
    practiceWorld.stage = 2;
    practiceWorld.ballLive = false;
    img = frame(renderRadar);
    EXPECT_TRUE(colourAt(img, {0, 2}, 255, 0, 0)) << "plain red";
    EXPECT_TRUE(colourAt(img, {0, -2}, 0, 0, 255)) << "plain blue";
    EXPECT_FALSE(colourAt(img, {-2, -6}, 255, 0, 0) || colourAt(img, {-2, -6}, 0, 0, 255)) << "no keepers in a step";
    EXPECT_EQ(countPixels(img, dot({2, 0}), isWhite), 0) << "no ball while it is not live";
}

TEST_F(Hud, MenuButtonsAndTheirHighlight) {
    ingamedata.menuOpen = true;
    ingamedata.viewMode = kTrainingServer;
    // The mouse is away from the buttons for the reference frame, then moves to (170, 601), inside
    // the leave button whose box starts at (125, 586).
    ingamedata.mouseScreenX = 500;
    ingamedata.mouseScreenY = 100;
    const QImage normal = frame(renderMenu);
    ingamedata.mouseScreenX = 125 + 45;
    ingamedata.mouseScreenY = 586 + 15;
    const QImage onLeave = frame(renderMenu);
    save(onLeave, "hud_menu.png");
    // Only the leave button's area changes; the change button's area at 224 stays identical.
    EXPECT_GT(differing(normal, onLeave, QRect(130, 590, 80, 22)), 200) << "leave highlighted";
    EXPECT_EQ(differing(normal, onLeave, QRect(224, 590, 80, 22)), 0) << "change stays normal";
    EXPECT_TRUE(near(normal.pixel(112, 300), 120, 170, 210, 50)) << "panel's left edge";
    // Outside training servers the change button's area differs from the training-server frame, so
    // the change button is drawn only there.
    ingamedata.viewMode = kChallengeMatch;
    EXPECT_GT(differing(normal, frame(renderMenu), QRect(224, 590, 80, 22)), 200) << "change only on training servers";
    // A closed menu draws nothing in the panel's area.
    ingamedata.menuOpen = false;
    EXPECT_EQ(countPixels(frame(renderMenu), QRect(100, 120, 820, 540), [](QRgb c) { return qGray(c) > 20; }), 0);
}

TEST_F(Hud, ChatOverlayBoxesHistoryColoursAndBlink) {
    // Chat colours come from ingameColors by kind: the chatUser entry must show in colour 1 and
    // the chatGameAll entry in colour 4.
    settings.ingameColors[1] = {255, 60, 60};
    settings.ingameColors[4] = {60, 255, 60};
    auto entry = [](const char* sender, const char* team, const char* text, TChatKind kind) {
        TChatEntry e;
        e.sender = sender;
        e.team = team;
        e.text = text;
        e.kind = kind;
        return e;
    };
    // history[0] is the newest line and is drawn lowest, at y 660; history[1] sits 15 above it, at
    // 645.
    ingameChat.history[0] = entry("Bob", "Reds", "hello there", chatUser);
    ingameChat.history[1] = entry("Old", "", "first line", chatGameAll);
    ingameChat.targetVisible = true;
    ingameChat.inputOpen = true;
    ingameChat.target = "Bob";
    ingameChat.text = "typing";
    ingameChat.inputMode = 2;
    ingameChat.blink = 0;
    const QImage img = frame(renderChatOverlay);
    // Drawing one frame advances blink by one.
    EXPECT_EQ(ingameChat.blink, 1);
    const QRect newest(15, 660, 200, 13), older(15, 645, 200, 13);
    EXPECT_GT(countPixels(img, newest, [](QRgb c) { return near(c, 255, 60, 60, 50); }), 20) << "kind 1 colour";
    EXPECT_EQ(countPixels(img, newest, [](QRgb c) { return near(c, 60, 255, 60, 50); }), 0);
    EXPECT_GT(countPixels(img, older, [](QRgb c) { return near(c, 60, 255, 60, 50); }), 20) << "kind 4 colour";
    save(img, "hud_chat.png");
    // The boxes' one-pixel frames: editSmall 200 wide at (10, 710), editBig 560 wide at (10, 736).
    EXPECT_TRUE(near(img.pixel(209, 721), 139, 176, 212, 60)) << std::hex << img.pixel(209, 721);
    EXPECT_TRUE(near(img.pixel(569, 747), 139, 176, 212, 60)) << std::hex << img.pixel(569, 747);
    EXPECT_TRUE(near(img.pixel(10, 721), 139, 176, 212, 60));

    // The cursor mark after the typed text: shown for counter values 1 .. 15 after
    // the increment, hidden for 16 .. 30, and the counter wraps to 0 after 30.
    ingameChat.blink = 20;
    // The reference with the mark hidden: blink 20 becomes 21 during this frame, which lies inside
    // the hidden range.
    const QImage hidden = frame(renderChatOverlay);
    const QRect line(15, 736, 200, 14);
    struct Row {
        int before;
        bool shown;
        int after;
    } rows[] = {{0, true, 1}, {14, true, 15}, {15, false, 16}, {29, false, 30}, {30, true, 0}};
    // Each row draws once from the blink value before: 14 becomes 15 and shows the mark, 15
    // becomes 16 and hides it, 30 wraps to 0 and shows it.
    for (const Row& r : rows) {
        ingameChat.blink = static_cast<std::uint8_t>(r.before);
        const QImage b = frame(renderChatOverlay);
        EXPECT_EQ(ingameChat.blink, r.after) << "from " << r.before;
        EXPECT_EQ(differing(b, hidden, line) > 4, r.shown) << "from " << r.before;
    }
    // Typing in mode 1 takes the mark out of the big box's line at y 736, where mode 2 put it.
    ingameChat.inputMode = 1;
    ingameChat.blink = 0;
    EXPECT_EQ(differing(frame(renderChatOverlay), hidden, line), 0) << "the mark follows the box being typed in";
    // A hidden chat draws nothing and leaves blink at 5.
    settings.hideChat = true;
    ingameChat.blink = 5;
    EXPECT_EQ(countPixels(frame(renderChatOverlay), QRect(0, 500, 600, 268), [](QRgb c) { return qGray(c) > 20; }),
              0);
    EXPECT_EQ(ingameChat.blink, 5) << "a hidden overlay does not count";
}

// Each frame draws a message while its counter is above zero and then lowers the counter: the goal
// message at 2 shows in two frames, the info message at 1 in one.
TEST_F(Hud, MessagesShowWhileTheirCountersRun) {
    ingamedata.goalMessage = "GOAL! Alpha";
    ingamedata.goalMessageFrames = 2;
    ingamedata.infoMessage = "Beta joined the server";
    ingamedata.infoMessageFrames = 1;
    // The info line sits 15 pixels below the goal line.
    const QRect goal(15, 470, 80, 13), info(15, 485, 120, 13);
    QImage img = frame(renderMessages);
    EXPECT_GT(countPixels(img, goal, isWhite), 10);
    EXPECT_GT(countPixels(img, info, isWhite), 10);
    EXPECT_EQ(ingamedata.goalMessageFrames, 1);
    EXPECT_EQ(ingamedata.infoMessageFrames, 0);
    img = frame(renderMessages);
    EXPECT_GT(countPixels(img, goal, isWhite), 10);
    EXPECT_EQ(countPixels(img, info, isWhite), 0);
    img = frame(renderMessages);
    EXPECT_EQ(countPixels(img, goal, isWhite), 0);
    EXPECT_EQ(ingamedata.goalMessageFrames, 0);
}

TEST_F(Hud, CursorIsCentredOnTheMouse) {
    ingamedata.mouseScreenX = 300;
    ingamedata.mouseScreenY = 200;
    const QImage img = frame(renderCursor);
    // The cross's bars run through the mouse point; its centre is left open.
    EXPECT_TRUE(isWhite(img.pixel(300, 190)) || isWhite(img.pixel(299, 190))) << std::hex << img.pixel(300, 190);
    EXPECT_TRUE(isWhite(img.pixel(290, 200)) || isWhite(img.pixel(290, 199)));
    // Nothing lies 20 to 59 pixels down and right of the mouse, so the sprite is not drawn from
    // its corner at the mouse.
    EXPECT_EQ(countPixels(img, QRect(320, 220, 40, 40), [](QRgb c) { return qGray(c) > 20; }), 0);
}

TEST_F(Hud, DebugLinesCaptionsAndValues) {
    // Numbers are printed with the system locale's decimal point, so the expected texts swap '.'
    // for it.
    const QString dp = QLocale::system().decimalPoint();
    auto num = [&](const char* s) { return QString(s).replace('.', dp).toStdString(); };
    // In the camera editor, the selected preset gives 5 lines at x 500, 20 apart from y 50.
    cameraEditor = true;
    // The aspect line for preset 3 reads 1.58333, which is 1.33333 plus the 0.25 set here.
    cameraPresets.aspect[3] = 0.25f;
    // For preset 3 the eye line shows the eye's x, -7.5, the altitude line its third value, 7.43,
    // and the lookAt line lookAt's x, -1.07.
    cameraPresets.eye[3] = {-7.5f, 0, 7.43f};
    cameraPresets.lookAt[3] = {-1.07f, 0, 0};
    struct Row {
        int preset;
        std::vector<std::string> texts;
    } rows[] = {
        {1,
         {"Q- A+  eye       " + num("5.64"), "W- S+  lookAt   " + num("0.45"), "E- R+  FOV       " + num("0.6"),
          "D- F+  aspect   " + num("1.33333"), "scroll altitude    " + num("7.5")}},
        {3,
         {"Q- A+  eye       " + num("-7.5"), "W- S+  lookAt   " + num("-1.07"), "E- R+  FOV       " + num("0.6"),
          "D- F+  aspect   " + num("1.58333"), "scroll altitude    " + num("7.43")}},
    };
    for (const Row& r : rows) {
        cameraPresets.selectedCamera = static_cast<std::uint8_t>(r.preset);
        const std::vector<THudText> lines = debugLines(59);
        ASSERT_EQ(lines.size(), 5u) << "preset " << r.preset;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, r.texts[i]) << "preset " << r.preset << " line " << i;
            EXPECT_EQ(lines[i].x, 500);
            EXPECT_EQ(lines[i].y, 50 + 20.0 * double(i));
        }
    }
    // Preset 0 means none is selected and gives no lines.
    cameraPresets.selectedCamera = 0;
    EXPECT_TRUE(debugLines(59).empty()) << "no preset selected";

    cameraEditor = false;
    // In debug mode the lines are mouseX, mouseY, distance and FPS instead.
    debugMode = true;
    settings.showFps = true;
    ownData.username = "Me";
    ingamedata.playerName(1, 1) = "Me";
    ingamedata.playerPos(1, 1) = {1, 1};
    // The own player at (1, 1) and the target at (4, 5) differ by 3 and 4, so the distance line
    // reads 5.
    ingamedata.mouseTarget = {4, 5};
    std::vector<THudText> lines = debugLines(42);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "mouseX 4");
    EXPECT_EQ(lines[1].text, "mouseY 5");
    EXPECT_EQ(lines[2].text, "distance 5");
    EXPECT_EQ(lines[2].y, 210);
    EXPECT_EQ(lines[3].text, "FPS: 42");
    EXPECT_EQ(lines[3].x, 50);
    EXPECT_EQ(lines[3].y, 10);

    // In practice the distance is measured from practiceWorld's player at (4, 1), which is 4 from
    // (4, 5).
    ingamedata.practice = true;
    practiceWorld.playerPos = {4, 1};
    EXPECT_EQ(debugLines(0)[2].text, "distance 4") << "the practice player";
    ingamedata.practice = false;
    // A username not among the players is a spectator: with no distance line, FPS moves to index
    // 2.
    ownData.username = "Watcher";
    lines = debugLines(0);
    ASSERT_EQ(lines.size(), 3u) << "a spectator has no distance";
    EXPECT_EQ(lines[2].text, "FPS: 0");

    // The drawn lines must appear where debugLines placed them: the FPS text at (50, 10) and a
    // debug line near (500, 170).
    const QImage img = frame([] { renderDebugLines(42); });
    EXPECT_GT(countPixels(img, QRect(50, 10, 60, 14), isWhite), 10);
    EXPECT_GT(countPixels(img, QRect(500, 170, 80, 14), isWhite), 10);
}

// A synthetic 3 v 3 roster; team 2's slot 2 is empty, so its slot 3 moves up a row.
void fillRoster() {
    ingamedata.phase = kWaiting;
    ingamedata.teamSize = 3;
    // Team 2's slot 2 has an empty name, and team 2's slot 3 has country -1.
    const char* names[2][3] = {{"Alpha", "Bravo", "Charlie"}, {"Delta", "", "Foxtrot"}};
    const std::int16_t countries[2][3] = {{0, 57, 212}, {75, 0, -1}};
    for (int t = 1; t <= 2; ++t)
        for (int s = 1; s <= 3; ++s) {
            ingamedata.playerName(t, s) = names[t - 1][s - 1];
            ingamedata.playerCountry(t, s) = countries[t - 1][s - 1];
            // Slots 1 and 3 are ready; slot 2 is not.
            ingamedata.playerReady(t, s) = s != 2;
        }
}

TEST_F(Hud, WaitingScreenRosterMarksAndButtons) {
    fillRoster();
    ingamedata.viewMode = kTrainingServer;
    const QImage img = frame(renderWaitingScreen);
    save(img, "hud_waiting.png");
    // A ready mark counts as more than 10 strongly green pixels in a 16-by-12 box inset 4 from the
    // row's corner.
    auto ready = [&](int x, int y) { return countPixels(img, QRect(x + 4, y + 4, 16, 12), [](QRgb c) {
                                         return qGreen(c) > 150 && qRed(c) < 120; }) > 10; };
    // Rows are 25 pixels apart from y 200; team 1's column is at x 250 and team 2's at 630. Team
    // 2's empty slot 2 takes no row, so Foxtrot appears ready in the second row, at y 225, and
    // there is no third row.
    struct Row {
        int x, y;
        bool shown;
        const char* what;
    } rows[] = {{250, 200, true, "team 1 slot 1"}, {250, 225, false, "team 1 slot 2 not ready"},
                {250, 250, true, "team 1 slot 3"}, {630, 200, true, "team 2 slot 1"},
                {630, 225, true, "team 2 slot 3 packed into row 1"}, {630, 250, false, "no third row for team 2"}};
    for (const Row& r : rows) EXPECT_EQ(ready(r.x, r.y), r.shown) << r.what;
    EXPECT_GT(countPixels(img, QRect(280, 200, 40, 13), isWhite), 10) << "team 1 name";
    EXPECT_GT(countPixels(img, QRect(660, 225, 40, 13), isWhite), 10) << "team 2 packed name";
    EXPECT_EQ(countPixels(img, QRect(660, 250, 60, 13), isWhite), 0);
    // Country 0 still gets a flag, as Alpha's shows, while Foxtrot's country -1 gets none.
    EXPECT_GT(countPixels(img, QRect(220, 203, 16, 11), [](QRgb c) { return qGray(c) > 40; }), 20) << "flag";
    EXPECT_EQ(countPixels(img, QRect(600, 228, 16, 11), [](QRgb c) { return qGray(c) > 120; }), 0)
        << "no flag for a negative country";

    // For a spectator, the three buttons at 125, 219 and 313 each differ from the training-server
    // screen.
    ingamedata.viewMode = kSpectator;
    const QImage spectator = frame(renderWaitingScreen);
    for (int x : {125, 219, 313})
        EXPECT_GT(differing(img, spectator, QRect(x + 5, 590, 80, 22)), 200) << "button at " << x;
}

TEST_F(Hud, StatsScreenValuesAndPossession) {
    ingamedata.phase = kFinished;
    // Team 1's values show at x 350 and team 2's at 650, in rows 20 apart from y 300: stat 3 at
    // 360, stat 5 at 400, and possession after the six stats at 420.
    ingamedata.matchStats[1] = {12, 5, 3, 20, 7, 4};
    ingamedata.matchStats[2] = {8, 2, 1, 15, 9, 6};
    // Possession percentages come from the counts: 30 of 40 gives 75 and 10 of 40 gives 25.
    ingamedata.possessionCounts[1] = {10, 5, 5, 5, 5, 0};  // 30
    ingamedata.possessionCounts[2] = {2, 2, 2, 2, 2, 0};   // 10
    const QImage img = frame(renderStatsScreen);
    save(img, "hud_stats.png");
    struct Row {
        double x, y;
        const char* text;
    } rows[] = {{490, 300, "Shots total"}, {490, 420, "Possession"}, {350, 300, "12"}, {650, 300, "8"},
                {350, 360, "20"},          {650, 400, "6"},          {350, 420, "75"}, {650, 420, "25"}};
    for (const Row& r : rows) {
        // The same screen without the other texts: the box must match it pixel for pixel.
        const QImage ref = frame([&] {
            renderScreenScenery();
            gfx().setSampler(Sampler::Anisotropic);
            drawSprite("panel1", 112, 134);
            drawText(r.x, r.y, r.text, kWhite);
        });
        const QRect box(int(r.x) - 2, int(r.y) - 2, 110, 18);
        ASSERT_GT(countPixels(ref, box, isWhite), 5) << r.text;
        // Zero differing pixels in the 110-by-18 box round the text means the real screen drew
        // that text there and nothing else in the box.
        EXPECT_EQ(differing(img, ref, box), 0) << r.text << " at " << r.x << ", " << r.y;
    }
}

TEST_F(Hud, TutorialStepCircleTextsAndWall) {
    ingamedata.practice = true;
    ingamedata.teamSize = 1;
    // The half-transparent blue over the green grass.
    auto blue = [](QRgb c) { return qBlue(c) > 80 && qBlue(c) > qRed(c) + 40; };
    // Sets the stage and its target, then draws the grass and the step's overlay.
    auto step = [&](int stage, int target) {
        practiceWorld.stage = static_cast<std::uint8_t>(stage);
        practiceWorld.stageTarget = static_cast<std::uint8_t>(target);
        return frame([] {
            renderGrass();
            renderTutorialStep();
        });
    };
    const QRect view(0, 0, W, H);
    const QImage two = step(2, 1);
    save(two, "hud_tutorial_step2.png");
    // Step 4's circle is twice as wide, so its area is about four times as large; the bounds allow
    // 2.5 to 6 times step 2's blue count.
    const int small = countPixels(two, view, blue);
    const int large = countPixels(step(4, 1), view, blue);
    EXPECT_GT(small, 50);
    EXPECT_GT(large, small * 5 / 2) << "step 4's circle is twice as wide";
    EXPECT_LT(large, small * 6);
    // Target 5 on stage 1 counts as all areas reached and draws no circle.
    EXPECT_EQ(countPixels(step(1, 5), view, blue), 0) << "all areas reached";
    // Step 2's three lines fill y 600 to 644, the third starting at 630; step 5's single line
    // leaves the second line's row at 615 empty.
    EXPECT_GT(countPixels(two, QRect(220, 600, 300, 45), isWhite), 100) << "three lines";
    EXPECT_GT(countPixels(two, QRect(220, 630, 300, 13), isWhite), 20) << "the third line";
    EXPECT_EQ(countPixels(step(5, 2), QRect(220, 615, 300, 13), isWhite), 0) << "step 5 has one line";
    // Once a stage is done, neither the circle nor the lines are drawn.
    practiceWorld.stageDone = true;
    EXPECT_EQ(countPixels(step(2, 1), QRect(220, 600, 300, 45), isWhite), 0) << "nothing once done";
    practiceWorld.stageDone = false;
    // The camera follows the player to the shooting spot in front of the wall.
    ownData.username = "Me";
    ingamedata.playerName(1, 1) = "Me";
    // The own player stands at (0, -2.5) for step 7.
    ingamedata.playerPos(1, 1) = {0, -2.5};
    const QImage seven = step(7, 1);
    save(seven, "hud_tutorial_step7.png");
    EXPECT_GT(countPixels(seven, QRect(220, 600, 300, 30), isWhite), 100) << "step 7 lines";
    const QImage grassOnly = frame(renderGrass);
    // A third line would reach below the band of two (600 - 4 to 630 + 4).
    EXPECT_EQ(differing(seven, grassOnly, QRect(220, 636, 300, 8)), 0) << "step 7 has two lines";
    // The lines stand on a dark band, with a black shadow down and right of each letter.
    const QRect band(222, 598, 200, 30);
    int darker = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (qGray(seven.pixel(x, y)) < qGray(grassOnly.pixel(x, y)) - 20) ++darker;
    EXPECT_GT(darker, band.width() * band.height() / 2) << "the band under the text";
    // A white pixel whose neighbour one right and one down is darker than gray 30 counts as a
    // letter with its shadow.
    int shadowed = 0;
    for (int y = 600; y < 628; ++y)
        for (int x = 220; x < 520; ++x)
            if (isWhite(seven.pixel(x, y)) && qGray(seven.pixel(x + 1, y + 1)) < 30) ++shadowed;
    EXPECT_GT(shadowed, 30) << "black copies one unit right and down";
    // The wall stands on the far half, round the centre of the screen's width.
    Vec2f foot;
    // The wall's foot on the pitch, projected with the last frame's camera; the figures must
    // change at least 200 pixels of the 80-by-80 box just above it.
    ASSERT_TRUE(app_->renderer().projectToScreen(Vec3(0, float(kWallY), 0), &foot));
    EXPECT_GT(differing(seven, grassOnly, QRect(int(foot.x) - 40, int(foot.y) - 80, 80, 80)), 200)
        << "wall figures above " << foot.x << ", " << foot.y;
}

TEST_F(Hud, TutorialDoneScreenButtonsAndLines) {
    ingamedata.practice = true;
    practiceWorld.stageDone = true;
    ingamedata.menuOpen = true;
    ingamedata.playerPos(1, 1) = {3, 4};
    practiceWorld.stage = 3;
    // The mouse is at (259, 598), over the button whose box starts at x 219.
    ingamedata.mouseScreenX = 219 + 40;
    ingamedata.mouseScreenY = 586 + 12;
    const QImage three = frame(renderTutorialDone);
    save(three, "hud_tutorial_done3.png");
    // Drawing the done screen closes the menu and puts player (1, 1) back at (0, 0).
    EXPECT_FALSE(ingamedata.menuOpen);
    EXPECT_EQ(ingamedata.playerPos(1, 1).x, 0);
    EXPECT_EQ(ingamedata.playerPos(1, 1).y, 0);
    EXPECT_GT(countPixels(three, QRect(400, 200, 150, 13), isWhite), 30) << "completed line";
    practiceWorld.stage = 7;
    const QImage seven = frame(renderTutorialDone);
    save(seven, "hud_tutorial_done7.png");
    // Stage 7 is the last one: the next button at 318 is gone while the back button at 130 is
    // unchanged, and a fourth line appears at y 245.
    EXPECT_GT(differing(three, seven, QRect(318, 590, 80, 22)), 200) << "no next button after the last step";
    EXPECT_EQ(differing(three, seven, QRect(130, 590, 80, 22)), 0) << "back in both";
    EXPECT_GT(countPixels(seven, QRect(300, 245, 300, 13), isWhite), 30) << "fourth line";
    // Moving the mouse away changes the button at 224, which shows it was highlighted before.
    ingamedata.mouseScreenX = 0;
    EXPECT_GT(differing(seven, frame(renderTutorialDone), QRect(224, 590, 80, 22)), 200) << "retry highlighted";
}

// The radar's dark frame along its left edge: the grass is never this dark.
int radarFramePixels(const QImage& img) {
    // The strip is 2 by 200 pixels, 400 in all; the tests expect more than 300 when the radar
    // shows and 0 when it does not.
    return countPixels(img, QRect(8, 100, 2, 200), [](QRgb c) { return qGray(c) < 45; });
}

TEST_F(Hud, RadarAndPowerBarStayOffTheCompletionScreen) {
    ingamedata.practice = true;
    practiceWorld.stage = 2;
    practiceWorld.stageDone = true;
    ingamedata.powerBar = 100;
    const QImage screen = frame(renderTutorialDone);
    // The power bar and radar drawn on top must change no pixel of the completion screen.
    const QImage withHud = frame([] {
        renderTutorialDone();
        renderPowerBar();
        renderRadar();
    });
    EXPECT_EQ(differing(screen, withHud, QRect(0, 0, W, H)), 0);
    practiceWorld.stageDone = false;
    EXPECT_GT(radarFramePixels(frame(renderRadar)), 300) << "the radar while the step runs";
}

// The radar is opaque, so it steps aside while the step's target circle lies
// under it, and only then.
TEST_F(Hud, RadarStepsAsideForTheTargetCircleUnderIt) {
    ingamedata.practice = true;
    ingamedata.viewMode = kSpectator;  // the camera follows the ball
    practiceWorld.stage = 4;
    practiceWorld.stageTarget = 4;
    const TVec2 target = tutorialTarget(4);
    // A camera focus that puts the circle's middle under the radar (8..224, 64..332).
    bool found = false;
    // Moves the ball, which the spectator camera follows, in steps of 0.25 until the target
    // projects well inside the radar's box (x 60 to 180, y 120 to 280), so the circle round it
    // lies under the radar. Each try renders one frame so that projectToScreen uses that try's
    // camera.
    for (double dx = 0; dx <= 5 && !found; dx += 0.25)
        for (double dy = -1; dy <= 3 && !found; dy += 0.25) {
            ingamedata.ballPos = {target.x + dx, target.y + dy};
            frame(renderGrass);  // the camera of the next frame
            Vec2f px;
            found = app_->renderer().projectToScreen(Vec3(float(target.x), float(target.y), 0), &px) &&
                    px.x > 60 && px.x < 180 && px.y > 120 && px.y < 280;
        }
    ASSERT_TRUE(found);
    frame(renderGrass);
    auto blue = [](QRgb c) { return qBlue(c) > 80 && qBlue(c) > qRed(c) + 40; };
    const QImage under = frame([] {
        renderGrass();
        renderTutorialStep();
        renderRadar();
    });
    save(under, "hud_radar_aside.png");
    // The radar's frame is gone and the circle's blue shows where the radar would be.
    EXPECT_EQ(radarFramePixels(under), 0) << "no radar over the circle";
    EXPECT_GT(countPixels(under, QRect(8, 64, 216, 268), blue), 50) << "the circle shows";
    // With the circle in the middle of the screen the radar is back.
    ingamedata.ballPos = target;
    frame(renderGrass);
    const QImage away = frame([] {
        renderGrass();
        renderTutorialStep();
        renderRadar();
    });
    EXPECT_GT(radarFramePixels(away), 300);
}

// Ground shadows darken what lies below them, other shadows included: the
// keeper's shadow over the goal's leaves nothing lighter than the goal's alone.
TEST_F(Hud, ShadowsDarkenWhatIsBelowThemAndEachOther) {
    ingamedata.viewMode = kSpectator;
    // The ball near the negative goal line brings that goal into view, and both keepers are parked
    // at y 40.
    ingamedata.ballPos = {0, pitch.goalLineNeg + 1};
    practiceWorld.stage = 0;
    practiceWorld.ballLive = false;
    ingamedata.keeperPos[2] = {0, 40};  // out of sight
    ingamedata.keeperPos[1] = {0, 40};
    frame(renderGrass);
    const QImage goalOnly = frame([] {
        renderGrass();
        renderShadows();
    });
    // The keeper stands just inside the goal line, over the goal's shadow.
    const TVec2 keeper{0.1, pitch.goalLineNeg + 0.15};
    ingamedata.keeperPos[1] = keeper;
    const QImage both = frame([] {
        renderGrass();
        renderShadows();
    });
    save(both, "hud_shadows.png");
    // The keeper's shadow quad (0.3 wide) on the screen.
    Vec2f a, b;
    // Projects two opposite corners of the keeper's 0.3-wide shadow quad and takes the screen box
    // between them.
    ASSERT_TRUE(app_->renderer().projectToScreen(Vec3(float(keeper.x - 0.15), float(keeper.y - 0.15), 0), &a));
    ASSERT_TRUE(app_->renderer().projectToScreen(Vec3(float(keeper.x + 0.15), float(keeper.y + 0.15), 0), &b));
    const QRect box = QRect(QPoint(int(std::min(a.x, b.x)), int(std::min(a.y, b.y))),
                            QPoint(int(std::max(a.x, b.x)), int(std::max(a.y, b.y))));
    // The box must hold at least 200 pixels, so the counts below have area to work on.
    ASSERT_GT(box.width() * box.height(), 200);
    int lighter = 0, darker = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // A gray rise above 3 counts as lighter and a fall beyond 10 as darker; no pixel may
            // be lighter, and more than a tenth must be darker.
            const int d = qGray(both.pixel(x, y)) - qGray(goalOnly.pixel(x, y));
            if (d > 3) ++lighter;
            if (d < -10) ++darker;
        }
    EXPECT_EQ(lighter, 0) << "a shadow cut a hole into the goal's shadow";
    EXPECT_GT(darker, box.width() * box.height() / 10) << "the keeper's shadow adds to the goal's";
}

}  // namespace
}  // namespace kf
