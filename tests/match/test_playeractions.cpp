/*
 * Exercises the player's actions in the practice world. The tests check the kick band lookups and
 * their tables, power charging, lofted kicks and every reason one is refused, ground passes, and
 * the touch cooldown. They also cover running, turning and braking near a target, headers, sliding
 * tackles, the motion state reported for animation, dribbling and the pitch bounds. Most tests set
 * fields on w(), call one action function on world() and check the resulting numbers. Table tests
 * call SetUp for each row because the practice world is global.
 */
#include <cmath>

#include "match/playeractions.h"
#include "practice_fixture.h"
#include "core/tuning.h"

using namespace kf;

using PlayerActions = PracticeTest;

// The distance rows fit bands 0.23 wide with inclusive upper edges, capped at 11: 1.15 / 0.23 = 5
// gives band 4 and anything past 2.53 gives 11. Power bands fall every 2 below 16: 16 and above is
// band 0, 14 up to 16 is band 1, and so on down to band 4 below 10.
TEST(KickBands, DistanceAndPowerBandEdges) {
    struct Row { double d; int want; } cols[] = {
        {0, 0}, {0.23, 0}, {0.2300001, 1}, {0.46, 1}, {1.0, 4}, {1.15, 4}, {2.3, 9}, {2.53, 10}, {2.5300001, 11}, {9, 11},
    };
    for (const Row& r : cols) EXPECT_EQ(kickDistanceBand(r.d), r.want) << "d=" << r.d;
    struct PRow { double a; int want; } bands[] = {
        {17, 0}, {16, 0}, {15.99, 1}, {14, 1}, {13.99, 2}, {12, 2}, {11.99, 3}, {10, 3}, {9.99, 4}, {7, 4},
    };
    for (const PRow& r : bands) EXPECT_EQ(kickPowerBand(r.a), r.want) << "a=" << r.a;
}

// The tables are indexed [power band][distance band]. A climb of 0 means that cell gives a ground
// ball; the speed cut is subtracted from the kick speed.
TEST(KickBands, TablesHoldTheirCorners) {
    initKickTables();
    EXPECT_DOUBLE_EQ(kickTables.kickClimb[0][0], 0.036);
    EXPECT_DOUBLE_EQ(kickTables.kickClimb[3][8], 0.010);
    EXPECT_DOUBLE_EQ(kickTables.kickClimb[3][9], 0.0);
    EXPECT_DOUBLE_EQ(kickTables.kickClimb[2][11], 0.010);
    EXPECT_DOUBLE_EQ(kickTables.kickSpeedCut[0][6], 0.026);
    EXPECT_DOUBLE_EQ(kickTables.kickSpeedCut[0][7], 0.027);
    EXPECT_DOUBLE_EQ(kickTables.kickSpeedCut[3][11], 0.021);
    EXPECT_DOUBLE_EQ(kickTables.kickSpeedCut[4][5], 0.015);
}

// The charge adds 4 per call while the button is held; 41 calls would give 164, so the value stops
// at 150.
TEST_F(PlayerActions, PowerChargesByFourUpTo150) {
    w().holdLeft = true;
    chargePower(world());
    EXPECT_EQ(w().power, 4);
    for (int i = 0; i < 40; ++i) chargePower(world());
    EXPECT_EQ(w().power, 150);
}

// The rows follow a = power / 15 + 7 and speed = a / 200 minus the table's speed cut. For example,
// power 60 gives a = 11, which is band 3; a target 0.15 from the ball is column 0; the speed is
// 0.055 - 0.022 = 0.033 with climb 0.026. Band 4 has no climb, so the kick stays on the ground. A
// kick from within 0.06 sets a 25-frame touch cooldown, and every kick gives the keepers 30 react
// frames.
TEST_F(PlayerActions, LoftedKickStrengthByPowerAndDistance) {
    struct Row { int power; double targetY; double speed, climb; } rows[] = {
        {150, 1.0, 0.085 - 0.028, 0.028},             // a = 17, band 0, column 4
        {40, 1.0, (40 / 15.0 + 7) / 200 - 0.015, 0},  // a = 9.67, band 4: a ground ball
        {60, 0.2, (60 / 15.0 + 7) / 200 - 0.022, 0.026},  // a = 11, band 3, column 0
    };
    for (const Row& r : rows) {
        SetUp();
        w().playerPos = {0, 0};
        placeBall({0, 0.05}, 0, 0);
        w().target = {0, r.targetY};
        updateTargetBearing(world());
        w().power = static_cast<std::int16_t>(r.power);
        loftedKick(world());
        EXPECT_NEAR(w().ballSpeed, r.speed, 1e-12) << r.power;
        EXPECT_DOUBLE_EQ(w().ballClimb, r.climb) << r.power;
        EXPECT_DOUBLE_EQ(w().ballDir, 90) << r.power;
        EXPECT_EQ(w().touchCooldown, 25) << "kicked from 0.05, within 0.06";
        EXPECT_EQ(w().keeperReactFrames, 30);
    }
}

TEST_F(PlayerActions, LoftedKickRefusals) {
    // Each row breaks exactly one condition on a ball that is otherwise in reach at 0.1. The
    // lambdas capture nothing, so they convert to plain function pointers and change the global
    // practiceWorld.
    struct Row { const char* name; void (*setup)(); } rows[] = {
        {"ball out of reach", [] { practiceWorld.ballPos = {0, 0.2}; }},
        {"button still held", [] { practiceWorld.holdLeft = true; }},
        {"stage 3", [] { practiceWorld.stage = 3; }},
        {"stage 5", [] { practiceWorld.stage = 5; }},
        {"keeper holds ball", [] { practiceWorld.keeperPickup[2] = 5; }},
        {"cooldown", [] { practiceWorld.touchCooldown = 1; }},
        {"sliding", [] { practiceWorld.slideFrames = 3; }},
        {"jumping", [] { practiceWorld.jumpFrames = 3; }},
        {"ball too high", [] { practiceWorld.ballHeight = 0.25; }},
        {"ball dead", [] { practiceWorld.ballLive = false; }},
    };
    for (const Row& r : rows) {
        SetUp();
        placeBall({0, 0.1}, 0, 0);
        w().target = {0, 2};
        w().power = 100;
        r.setup();
        loftedKick(world());
        EXPECT_EQ(w().ballSpeed, 0.0) << r.name;
        EXPECT_EQ(w().ballClimb, 0.0) << r.name;
    }
}

// Ten held frames charge 40. Releasing with the ball out of reach kicks nothing and still clears
// the charge.
TEST_F(PlayerActions, ReleaseOutOfReachWastesTheCharge) {
    placeBall({1, 1}, 0, 0);
    setInput({0, 2}, true);
    for (int i = 0; i < 10; ++i) practiceStep();
    EXPECT_EQ(w().power, 40);
    setInput({0, 2}, false);
    practiceStep();
    EXPECT_EQ(w().power, 0);
    EXPECT_EQ(w().ballClimb, 0.0);
}

TEST_F(PlayerActions, GroundPassSpeedByDistance) {
    struct Row { double d; double height; double want; } rows[] = {
        {0.5, 0, 0.03}, {0.51, 0, 0.035}, {1.0, 0, 0.035}, {1.2, 0, 0.04}, {1.6, 0, 0.045},
        {2.1, 0, 0.05}, {2.6, 0, 0.055}, {0.3, 0.05, 0.03 * 0.75},
    };
    for (const Row& r : rows) {
        SetUp();
        placeBall({0.1, 0}, 0, 0, r.height);
        w().holdRight = true;
        w().target = {r.d, 0};
        updateTargetBearing(world());
        groundPass(world());
        EXPECT_NEAR(w().ballSpeed, r.want, 1e-12) << "d=" << r.d << " h=" << r.height;
        EXPECT_EQ(w().ballClimb, 0.0);
    }
    SetUp();
    placeBall({0.1, 0}, 0, 0);
    w().holdRight = true;
    w().stage = 4;
    groundPass(world());
    EXPECT_EQ(w().ballSpeed, 0.0) << "no ground pass in stage 4";
}

// When both kicks happen in one frame, the later ground pass wins: it clears the lofted climb and
// sets its own speed for about 1.93 to the target.
TEST_F(PlayerActions, BothKicksInOneFrameGroundPassDecides) {
    w().playerPos = {0, 0};
    placeBall({0.07, 0}, 0, 0);  // in reach, but not within 0.06: no cooldown
    w().target = {2, 0};
    updateTargetBearing(world());
    w().power = 80;
    w().holdRight = true;
    loftedKick(world());
    EXPECT_GT(w().ballClimb, 0.0);
    EXPECT_EQ(w().touchCooldown, 0);
    groundPass(world());
    EXPECT_EQ(w().ballClimb, 0.0);
    EXPECT_DOUBLE_EQ(w().ballSpeed, 0.045);
}

// A touch from 0.03 sets the cooldown to 25, and the same step lowers it. Over the next 5 frames
// the ball runs ahead past 0.2 without a dribble pulling it back.
TEST_F(PlayerActions, TouchWithinSixHundredthsBlocksTheNextTouch) {
    w().playerPos = {0, 0};
    placeBall({0.03, 0}, 0, 0);
    setInput({2, 0}, false, true);
    practiceStep();
    EXPECT_EQ(w().touchCooldown, 24);  // set to 25 by the pass, lowered in the same step
    const double speed = w().ballSpeed;
    EXPECT_GT(speed, 0.04);
    // The player runs after it; no dribble catches the ball during the cooldown.
    setInput({2, 0});
    for (int i = 0; i < 5; ++i) practiceStep();
    EXPECT_GT(w().ballPos.x, 0.2);
}

// A target 90 degrees clockwise turns the player 6.3 degrees in one frame (playerTurn -6) while
// speed grows by 0.001. After 100 frames the player faces the target at the capped run speed with
// no turn.
TEST_F(PlayerActions, RunningAcceleratesTurnsAndCapsSpeed) {
    w().playerPos = {0, 0};
    w().playerDir = 90;
    w().target = {3, 0};  // 90 degrees to the right
    updateTargetBearing(world());
    runPlayer(world());
    EXPECT_DOUBLE_EQ(w().playerSpeed, 0.001);
    EXPECT_DOUBLE_EQ(w().playerDir, 90 - 6.3);
    EXPECT_EQ(w().playerTurn, -6);
    for (int i = 0; i < 100; ++i) {
        updateTargetBearing(world());
        runPlayer(world());
    }
    EXPECT_DOUBLE_EQ(w().playerSpeed, tuning.runSpeed[1]);
    EXPECT_NEAR(w().playerDir, w().targetBearing, 1e-9);
    EXPECT_EQ(w().playerTurn, 0);
}

// A target behind brakes without turning: speed falls by a net 0.002 per frame, so 0.0105 lasts 5
// moving frames and reaches 0 on the sixth. Once standing, the player faces 180 at once.
TEST_F(PlayerActions, TargetBehindBrakesWithoutTurning) {
    w().playerPos = {0, 0};
    w().playerDir = 0;
    w().playerSpeed = 0.0105;
    w().target = {-3, 0};
    double last = w().playerSpeed;
    int frames = 0;
    while (w().playerSpeed > 0 && frames < 100) {
        updateTargetBearing(world());
        runPlayer(world());
        ++frames;
        if (w().playerSpeed > 0) {
            EXPECT_DOUBLE_EQ(w().playerDir, 0);
            EXPECT_NEAR(last - w().playerSpeed, 0.002, 1e-12);  // +0.001 acceleration, -0.003 brake
        }
        last = w().playerSpeed;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_DOUBLE_EQ(w().playerDir, 180);  // standing: faces the target at once
}

// A target 0.05 away takes 0.0015 per frame off the speed, floored at 0, and never lets it exceed
// 0.004.
TEST_F(PlayerActions, NearTargetDeceleratesAndNeverExceedsArrivalCap) {
    w().playerPos = {0, 0};
    w().playerDir = 0;
    w().playerSpeed = 0.0035;
    w().target = {0.05, 0};
    for (int i = 0; i < 5; ++i) {
        const double before = w().playerSpeed;
        updateTargetBearing(world());
        runPlayer(world());
        EXPECT_LE(w().playerSpeed, 0.004);
        if (before > 0) {
            EXPECT_NEAR(w().playerSpeed, std::max(0.0, before - 0.0015), 1e-12);
        }
    }
}

// The arrival cap rises with distance, from 0.006 at 0.15 to 0.016 at 0.55; at 0.6 only the run
// speed limits it. The acceleration shrinks close in. For example, at d = 0.15 the speed is
// min(0.0159 + 0.0004, 0.006) = 0.006.
TEST_F(PlayerActions, ArrivalBrakingBands) {
    struct Row { double d, cap; } rows[] = {
        {0.15, 0.006}, {0.2, 0.008}, {0.3, 0.01}, {0.4, 0.012}, {0.45, 0.014}, {0.55, 0.016}, {0.6, tuning.runSpeed[1]},
    };
    for (const Row& r : rows) {
        SetUp();
        w().playerDir = 0;
        w().playerSpeed = 0.0159;
        w().target = {r.d, 0};
        updateTargetBearing(world());
        runPlayer(world());
        EXPECT_NEAR(w().playerSpeed, std::min(0.0159 + (r.d > 0.24 ? 0.001 : r.d > 0.19 ? 0.0006 : 0.0004), r.cap), 1e-12)
            << "d=" << r.d;
    }
}

// While the kick button is held, running keeps its speed and heading even though the target lies
// 90 degrees away; the player moves 0.01 along x.
TEST_F(PlayerActions, HeldKickButtonKeepsSpeedAndDirection) {
    w().playerDir = 0;
    w().playerSpeed = 0.01;
    w().target = {0, 3};
    w().holdRight = true;
    updateTargetBearing(world());
    runPlayer(world());
    EXPECT_DOUBLE_EQ(w().playerSpeed, 0.01);
    EXPECT_DOUBLE_EQ(w().playerDir, 0);
    EXPECT_DOUBLE_EQ(w().playerPos.x, 0.01);
}

// A jump sets 49 jump frames after this step whatever the height. The ball is headed only between
// 0.05 and 0.30 up, leaving at 0.032 toward a target 2 away. Right after, a ball at 0.25 is shown
// to be too high to kick.
TEST_F(PlayerActions, HeaderReachesBetweenFiveAndThirtyHundredths) {
    struct Row { double height; bool headed; } rows[] = {{0.04, false}, {0.05, true}, {0.25, true}, {0.301, false}};
    for (const Row& r : rows) {
        SetUp();
        placeBall({0.05, 0}, 180, 0.01, r.height, -0.001);
        w().holdJump = true;
        w().target = {2, 0};
        updateTargetBearing(world());
        jumpAndHeader(world());
        EXPECT_EQ(w().jumpFrames, 49);
        EXPECT_EQ(w().ballSpeed == 0.032, r.headed) << r.height;  // d = 2: fourth header speed
    }
    // A ball at 0.25 is too high for a kick.
    SetUp();
    placeBall({0.05, 0}, 0, 0, 0.25);
    w().power = 100;
    loftedKick(world());
    EXPECT_EQ(w().ballSpeed, 0.0);
}

// The tackle snaps the heading to the target bearing and adds slideBoost, then takes 0.0005 off
// the speed before moving. The ball is hit before the move, getting the undiminished speed plus
// 0.01. While sliding, motionState reports 2. Stages 1 to 5 and 7 refuse the tackle.
TEST_F(PlayerActions, SlidingTackleStartsMovesAndPlaysTheBall) {
    w().playerDir = 0;
    w().playerSpeed = 0.01;
    w().target = {0, 2};
    w().holdTackle = true;
    placeBall({0, 0.09}, 0, 0);
    updateTargetBearing(world());
    slideTackle(world());
    EXPECT_EQ(w().slideFrames, 79);
    EXPECT_DOUBLE_EQ(w().playerDir, 90);
    const double speed = 0.01 + tuning.slideBoost[1] - 0.0005;
    EXPECT_NEAR(w().playerSpeed, speed, 1e-12);
    EXPECT_NEAR(w().playerPos.y, speed, 1e-12);
    EXPECT_NEAR(w().ballSpeed, 0.01 + tuning.slideBoost[1] + 0.01, 1e-12);  // contact before the slide moves
    EXPECT_DOUBLE_EQ(w().ballDir, 90);
    EXPECT_EQ(motionState(world()), 2);

    for (int stage : {1, 2, 3, 4, 5, 7}) {
        SetUp();
        w().stage = static_cast<std::uint8_t>(stage);
        w().holdTackle = true;
        slideTackle(world());
        EXPECT_EQ(w().slideFrames, 0) << "stage " << stage;
    }
}

// During a jump, the state depends on which side of the heading the target lies: a target 150
// degrees round gives 5 and one 210 degrees round gives 4. Without a jump, moving gives 1 and
// standing gives 0.
TEST_F(PlayerActions, MotionStateOfJumpSides) {
    w().jumpFrames = 10;
    w().playerDir = 90;
    w().targetBearing = 60;  // clockwise of the direction: rel 150
    EXPECT_EQ(motionState(world()), 5);
    w().targetBearing = 120;  // counter-clockwise: rel 210
    EXPECT_EQ(motionState(world()), 4);
    w().jumpFrames = 0;
    w().playerSpeed = 0.001;
    EXPECT_EQ(motionState(world()), 1);
    w().playerSpeed = 0;
    EXPECT_EQ(motionState(world()), 0);
}

// A dribble puts the ball runSpeed × 3.25 ahead along the heading at the player's speed. It slows
// the player by 0.002 and cancels a keeper's run.
TEST_F(PlayerActions, DribblePutsBallAheadAndCapsPlayerSpeed) {
    w().playerPos = {1, 1};
    w().playerDir = 0;
    w().playerSpeed = tuning.runSpeed[1];
    w().keeperRunning = 2;
    placeBall({1.05, 1}, 0, 0);
    dribble(world());
    EXPECT_NEAR(w().ballPos.x, 1 + tuning.runSpeed[1] * 3.25, 1e-12);
    EXPECT_DOUBLE_EQ(w().ballSpeed, tuning.runSpeed[1]);
    EXPECT_DOUBLE_EQ(w().playerSpeed, tuning.runSpeed[1] - 0.002);
    EXPECT_EQ(w().keeperRunning, 0);
}

// A step that would leave the pitch is clamped to the bounds at x 5.7 and y -8.
TEST_F(PlayerActions, PlayerStaysInsideBounds) {
    w().playerPos = {5.69, -7.99};
    w().playerDir = 315;
    w().playerSpeed = 0.016;
    w().target = {9, -9};
    updateTargetBearing(world());
    runPlayer(world());
    EXPECT_DOUBLE_EQ(w().playerPos.x, 5.7);
    EXPECT_DOUBLE_EQ(w().playerPos.y, -8);
}
