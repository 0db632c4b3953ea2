#include <gtest/gtest.h>

#include <cmath>

#include "core/ingamedata.h"
#include "core/pitch.h"
#include "core/vkeys.h"
#include "match/tutorial.h"
#include "view/hudlogic.h"

using namespace kf;

TEST(HudText, ClockInStoppageTime) {
    struct Row { int minute, half; const char* want; } rows[] = {
        {45, 1, "45"}, {46, 1, "45+"}, {46, 2, "46"}, {90, 2, "90"}, {91, 2, "90+"}, {0, 0, "0"},
    };
    for (const Row& r : rows) EXPECT_EQ(clockText(r.minute, r.half), r.want) << r.minute << "/" << r.half;
}

TEST(HudText, ShortNames) {
    EXPECT_EQ(shortNameText(" a b c"), "ABC");
    EXPECT_EQ(shortNameText("fc"), "FC");
    EXPECT_EQ(shortNameText("abcd"), "ABC");
    EXPECT_EQ(shortNameText("   "), "");
}

TEST(HudText, PossessionShares) {
    struct Row { long long s1, s2; int a, b; } rows[] = {{30, 10, 75, 25}, {0, 0, 0, 0}, {1, 2, 33, 67}, {0, 5, 0, 100}, {1, 7, 12, 88}};
    for (const Row& r : rows) {
        auto s = possessionShare(r.s1, r.s2);
        EXPECT_EQ(s[0], r.a) << r.s1 << "/" << r.s2;
        EXPECT_EQ(s[1], r.b) << r.s1 << "/" << r.s2;
    }
}

TEST(HudLayout, HitTestIsStrict) {
    EXPECT_TRUE(hitTest(10, 10, 20, 20, 11, 11));
    EXPECT_FALSE(hitTest(10, 10, 20, 20, 10, 15));
    EXPECT_FALSE(hitTest(10, 10, 20, 20, 30, 15));
    EXPECT_FALSE(hitTest(10, 10, 20, 20, 15, 30));
}

TEST(HudLayout, TextPixelsRoundHalfToEven) {
    TPixel p = textPixel(20, 20, 1920, 1080);
    EXPECT_EQ(p.x, 38);  // 37.5
    EXPECT_EQ(p.y, 28);  // 28.125
    p = textPixel(100, 100, 1024, 768);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(virtualMouseX(640, 1280), 512);
    EXPECT_EQ(virtualMouseY(512, 1024), 384);
}

TEST(HudLayout, RadarMappingBothOrientationsAndMirror) {
    setPitchSize(3);
    TVec2 a = radarPoint({pitch.sideLinePos, pitch.goalLinePos}, 1, false);
    EXPECT_DOUBLE_EQ(a.x, 116 + 102);
    EXPECT_DOUBLE_EQ(a.y, 198 + 128);
    TVec2 m = radarPoint({pitch.sideLinePos, pitch.goalLinePos}, 1, true);
    EXPECT_DOUBLE_EQ(m.x, 116 - 102);  // mirrored through the centre
    EXPECT_DOUBLE_EQ(m.y, 198 - 128);
    TVec2 c = radarPoint({pitch.sideLinePos, pitch.goalLinePos}, 3, false);
    EXPECT_DOUBLE_EQ(c.x, 143 + 128.5);  // +y to the right
    EXPECT_DOUBLE_EQ(c.y, 171 - 101.8);  // +x up
    TVec2 centre = radarPoint({0, 0}, 4, true);
    EXPECT_DOUBLE_EQ(centre.x, 143);
    EXPECT_DOUBLE_EQ(centre.y, 171);
}

// Dots and the background are centred on their points: a dot marks its pitch
// point with its middle, and the background's middle is the centre spot's
// point, so with the lines drawn round its middle a keeper on his goal line
// sits on the drawn line. 196 x 250 is the size the background was first
// placed for, at (18, 73).
TEST(HudLayout, RadarDotsAndBackgroundCentredOnTheirPoints) {
    setPitchSize(3);
    struct Row {
        int camera;
        double w, h, wantX, wantY;
    } rows[] = {
        {1, 196, 250, 18, 73}, {3, 250, 196, 18, 73}, {2, 216, 268, 8, 64}, {4, 270, 216, 8, 63},
    };
    for (const Row& r : rows) {
        const TVec2 corner = centredCorner(radarCentre(r.camera), r.w, r.h);
        EXPECT_DOUBLE_EQ(corner.x, r.wantX) << r.camera;
        EXPECT_DOUBLE_EQ(corner.y, r.wantY) << r.camera;
    }
    // The centre spot's point is the radar's centre, in both orientations.
    for (int camera = 1; camera <= 4; ++camera)
        for (bool reversed : {false, true}) {
            const TVec2 spot = radarPoint({0, 0}, camera, reversed);
            EXPECT_DOUBLE_EQ(spot.x, radarCentre(camera).x);
            EXPECT_DOUBLE_EQ(spot.y, radarCentre(camera).y);
        }
    // An 8 x 8 dot for a keeper on either goal line: its middle is the mapped point.
    for (double line : {pitch.goalLineNeg, pitch.goalLinePos}) {
        const TVec2 p = radarPoint({0, line}, 1, false);
        const TVec2 dot = centredCorner(p, 8, 8);
        EXPECT_DOUBLE_EQ(dot.x + 4, p.x);
        EXPECT_DOUBLE_EQ(dot.y + 4, p.y);
        EXPECT_DOUBLE_EQ(std::abs(p.y - radarCentre(1).y), 128) << "on the drawn goal line";
    }
}

TEST(HudLayout, RectanglesOverlapOnlyInside) {
    const TScreenRect radar{8, 64, 216, 268};
    struct Row {
        TScreenRect r;
        bool overlaps;
    } rows[] = {
        {{100, 100, 20, 20}, true},   // inside
        {{220, 320, 40, 40}, true},   // over the bottom right corner
        {{0, 0, 300, 400}, true},     // all round it
        {{224, 100, 30, 30}, false},  // touching the right edge
        {{100, 332, 30, 30}, false},  // touching the bottom edge
        {{300, 100, 30, 30}, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(overlaps(r.r, radar), r.overlaps) << r.r.x << ", " << r.r.y;
        EXPECT_EQ(overlaps(radar, r.r), r.overlaps) << "either way round";
    }
}

// Step 6 names the configured tackle key; every other word stays as written.
TEST(HudText, TutorialNamesTheConfiguredTackleKey) {
    const std::string first = tutorialStepLines(6)[0];
    struct Row {
        int key;
        const char* line;
    } rows[] = {
        {vkA, "use Middle Mouse Button or A to perform a Sliding Tackle."},
        {vkSpace, "use Middle Mouse Button or Space to perform a Sliding Tackle."},
        {vkNumpad0 + 3, "use Middle Mouse Button or Num 3 to perform a Sliding Tackle."},
        {vkF5, "use Middle Mouse Button or F5 to perform a Sliding Tackle."},
        {vkNone, "use Middle Mouse Button to perform a Sliding Tackle."},
    };
    for (const Row& r : rows) {
        const std::vector<std::string> lines = withTackleKeyName(tutorialStepLines(6), r.key);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], first) << "the first line is left alone";
        EXPECT_EQ(lines[1], r.line) << "key " << r.key;
    }
    // The other steps have no mark and come back unchanged.
    for (int stage = 1; stage <= 7; ++stage)
        if (stage != 6) EXPECT_EQ(withTackleKeyName(tutorialStepLines(stage), vkA), tutorialStepLines(stage)) << stage;
}

TEST(HudLayout, RosterRowsPackUsedSlots) {
    resetIngamedata();
    ingamedata.teamSize = 4;
    ingamedata.playerName(1, 1) = "a";
    ingamedata.playerName(1, 3) = "c";
    ingamedata.playerName(1, 6) = "beyond team size";
    EXPECT_EQ(rosterRows(1), (std::vector<int>{1, 3}));
    EXPECT_TRUE(rosterRows(2).empty());
}
