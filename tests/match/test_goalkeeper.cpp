/*
 * Drives the goalkeeper logic one keeperStep at a time from positions set up by the PracticeTest
 * fixture. The tests cover save variants, shots that get no save, the reaction delay, parries,
 * catches and blocks, fetching loose balls, small positioning steps, pick-ups, the run to a shot's
 * crossing and the shot forecast. Each test sets the ball with placeBall and the keeper fields
 * directly, then reads the results back from w(). Keeper 1 guards the negative goal line and
 * keeper 2 the positive one, which mirrors left and right between them. Table tests call SetUp for
 * each row so that no state carries over between rows.
 */
#include <cmath>

#include "match/goalkeeper.h"
#include "practice_fixture.h"

using namespace kf;

using Goalkeeper = PracticeTest;

namespace {
// Goal line read from the global pitch: gn is keeper 1's end (negative y) and gp is keeper 2's
// end.
double gn() { return pitch.goalLineNeg; }
double gp() { return pitch.goalLinePos; }
}  // namespace

// The rows use balls 0.4 or 0.2 in front of a goal line and drifting slightly sideways. A ball
// that is small in x and close to the keeper gets a block, a ball 0.15 wide gets a dive, and
// height picks a high variant. Keeper 2 faces the other way, so a ball towards +x is a left action
// for that keeper. Dive lengths after one step are 51, 84 and 99.
TEST_F(Goalkeeper, SaveDecisionPicksTheVariant) {
    struct Row {
        const char* name;
        int keeper;
        TVec2 ball;
        double height;
        int action;
        double dir;
        int frames;  // dive frames after the step (one already used)
    } rows[] = {
        {"k1 high at keeper", 1, {0.02, -6.52 + 0.4}, 0.22, kaHighAtKeeper, 90, 51},
        {"k1 low block to +x", 1, {0.02, -6.52 + 0.4}, 0, kaBlockRight, 0, 84},
        {"k1 low block to -x", 1, {-0.02, -6.52 + 0.4}, 0, kaBlockLeft, 180, 84},
        {"k2 low block to +x", 2, {0.02, 6.52 - 0.4}, 0, kaBlockLeft, 0, 84},
        {"k2 low block to -x", 2, {-0.02, 6.52 - 0.4}, 0, kaBlockRight, 180, 84},
        {"k1 low dive to +x", 1, {0.15, -6.52 + 0.2}, 0, kaLowDiveRight, 0, 99},
        {"k1 low dive to -x", 1, {-0.15, -6.52 + 0.2}, 0, kaLowDiveLeft, 180, 99},
        {"k1 high dive to +x", 1, {0.15, -6.52 + 0.2}, 0.15, kaHighDiveRight, 0, 99},
        {"k2 low dive to +x", 2, {0.15, 6.52 - 0.2}, 0, kaLowDiveLeft, 0, 99},
        {"k2 high dive to -x", 2, {-0.15, 6.52 - 0.2}, 0.15, kaHighDiveRight, 180, 99},
    };
    for (const Row& r : rows) {
        SetUp();
        // Heading 270 carries the ball toward keeper 1's negative goal and 90 toward keeper 2's;
        // the speed is 0.06 in both cases.
        placeBall(r.ball, r.keeper == 1 ? 270 : 90, 0.06, r.height);
        keeperStep(world());
        EXPECT_EQ(w().keeperAction[r.keeper], r.action) << r.name;
        EXPECT_DOUBLE_EQ(w().keeperDir[r.keeper], r.dir) << r.name;
        EXPECT_EQ(w().keeperDiveFrames[r.keeper], r.frames) << r.name;
        // 3 - keeper indexes the other keeper (1 becomes 2 and 2 becomes 1), who must not dive.
        EXPECT_EQ(w().keeperDiveFrames[3 - r.keeper], 0) << r.name;
    }
}

// Each row breaks one save condition: x 0.9 lies beyond 0.65, a ball at 0.31 that is still
// climbing goes over the bar, and 0.025 is too slow. The same slow ball is saved while
// keeperWaitFrames is set, which the row names a corner.
TEST_F(Goalkeeper, NoSaveForWideHighOrSlowShots) {
    struct Row { const char* name; TVec2 ball; double speed, height, climb; int wait; bool save; } rows[] = {
        {"wide of 0.65", {0.9, -6.52 + 0.2}, 0.06, 0, 0, 0, false},
        {"over the bar", {0.1, -6.52 + 0.2}, 0.06, 0.31, 0.004, 0, false},
        {"slow ball", {0.02, -6.52 + 0.4}, 0.025, 0, 0, 0, false},
        {"slow ball during a corner", {0.02, -6.52 + 0.4}, 0.025, 0, 0, 50, true},
        {"travelling away", {0.02, -6.52 + 0.4}, -1, 0, 0, 0, false},
    };
    for (const Row& r : rows) {
        SetUp();
        // A negative speed in the table means the ball moves away from keeper 1: the heading
        // becomes 90 and the magnitude is kept.
        placeBall(r.ball, r.speed < 0 ? 90 : 270, std::fabs(r.speed), r.height, r.climb);
        w().keeperWaitFrames = static_cast<std::uint8_t>(r.wait);
        keeperStep(world());
        EXPECT_EQ(w().keeperDiveFrames[1] > 0, r.save) << r.name;
        if (!r.save) {
            const int a = w().keeperAction[1];
            // A keeper that does not save either runs or takes one of the step actions; the range
            // test relies on the enum order from kaSideStepA to kaStepBackward.
            EXPECT_TRUE(a == kaRunning || (a >= kaSideStepA && a <= kaStepBackward)) << r.name << " action " << a;
        }
    }
}

// With keeperReactFrames at 2, the first step only counts down and the save starts on the step
// where the counter reaches 0.
TEST_F(Goalkeeper, ReactFramesHoldOffSaves) {
    placeBall({0.02, gn() + 0.4}, 270, 0.06);
    w().keeperReactFrames = 2;
    keeperStep(world());
    EXPECT_EQ(w().keeperDiveFrames[1], 0);
    keeperStep(world());  // the countdown reaches 0 at the start of this step
    EXPECT_GT(w().keeperDiveFrames[1], 0);
}

// A 0.08 ball into a diving keeper leaves at half speed, 0.04, with a 25-frame cooldown. Its new
// heading stays within about 22 degrees of the keeper's dive direction. Eight seeds exercise the
// random spread.
TEST_F(Goalkeeper, HardShotInDiveIsParriedSidewaysAtHalfSpeed) {
    struct Row { int keeper; double keeperDir; double lo, hi; } rows[] = {
        {1, 0, -21.5, 22.5}, {1, 180, 157.5, 201.5}, {2, 0, 337.5, 381.5}, {2, 180, 158.5, 202.5},
    };
    for (const Row& r : rows) {
        for (int seed = 0; seed < 8; ++seed) {
            SetUp();
            seedRandom(seed);
            const int k = r.keeper;
            w().keeperAction[k] = k == 1 ? kaLowDiveRight : kaLowDiveLeft;
            w().keeperDir[k] = r.keeperDir;
            w().keeperDiveFrames[k] = 50;
            const TVec2 kp = w().keeperPos[k];
            // The ball is placed 0.05 on the field side of the keeper and moves toward that
            // keeper's goal.
            placeBall({kp.x, kp.y + (k == 1 ? 0.05 : -0.05)}, k == 1 ? 270 : 90, 0.08);
            keeperStep(world());
            EXPECT_DOUBLE_EQ(w().ballSpeed, 0.04);
            EXPECT_EQ(w().keeperCooldown[k], 25);
            double d = w().ballDir;
            EXPECT_GE(d, 0);
            EXPECT_LE(d, 360);
            // The windows straddle 0/360, so one wrap in either direction moves d into the same
            // turn as lo..hi before the bounds are checked.
            if (d < r.lo) d += 360;
            if (d > r.hi) d -= 360;
            EXPECT_GE(d, r.lo) << "keeper " << k << " dir " << r.keeperDir;
            EXPECT_LE(d, r.hi) << "keeper " << k << " dir " << r.keeperDir;
        }
    }
}

// A 0.04 ball is soft enough to catch. The 10 dive frames drop to 9 and gain 90 more holding time,
// and the ball sits motionless at the keeper's x for the 98 following steps. The 99th step ends
// the dive and clears keeperCatch.
TEST_F(Goalkeeper, SoftBallCaughtAndHeldUntilDiveEnds) {
    w().keeperAction[1] = kaLowDiveRight;
    w().keeperDir[1] = 0;
    w().keeperSpeed[1] = 0.0;
    w().keeperDiveFrames[1] = 10;
    placeBall({w().keeperPos[1].x, w().keeperPos[1].y + 0.05}, 270, 0.04);
    keeperStep(world());
    EXPECT_EQ(w().keeperAction[1], kaDiveRightCaught);
    EXPECT_EQ(w().keeperCatch[1], 100);
    EXPECT_EQ(w().keeperDiveFrames[1], 9 + 90);
    for (int i = 0; i < 98; ++i) {
        keeperStep(world());
        ASSERT_EQ(w().ballSpeed, 0.0);
        ASSERT_DOUBLE_EQ(w().ballPos.x, w().keeperPos[1].x);
    }
    EXPECT_EQ(w().keeperCatch[1], 100);
    keeperStep(world());
    EXPECT_EQ(w().keeperDiveFrames[1], 0);
    EXPECT_EQ(w().keeperCatch[1], 0);
}

// A block catches even a 0.1 ball but only counts down its own frames. A high save at keeper 2
// with the ball 0.2 up punches instead: climb becomes 0.02, cooldown 25 and no catch.
TEST_F(Goalkeeper, BlockCatchesEvenAHardBallAndHighSavePunches) {
    w().keeperAction[1] = kaBlockLeft;
    w().keeperDiveFrames[1] = 40;
    placeBall({w().keeperPos[1].x, w().keeperPos[1].y + 0.05}, 270, 0.1);
    keeperStep(world());
    EXPECT_EQ(w().keeperAction[1], kaBlockLeftCaught);
    EXPECT_EQ(w().keeperCatch[1], 100);
    EXPECT_EQ(w().keeperDiveFrames[1], 39);  // a block keeps its own frames

    SetUp();
    w().keeperAction[2] = kaHighAtKeeper;
    w().keeperDiveFrames[2] = 40;
    placeBall({w().keeperPos[2].x, w().keeperPos[2].y - 0.05}, 90, 0.1, 0.2);
    keeperStep(world());
    EXPECT_EQ(w().keeperAction[2], kaHighAtKeeper);
    EXPECT_DOUBLE_EQ(w().ballClimb, 0.02);
    EXPECT_EQ(w().keeperCooldown[2], 25);
    EXPECT_EQ(w().keeperCatch[2], 0);
}

// A still ball 1.5 into keeper 1's box: with the player far away at the centre, the keeper runs
// straight at the ball. A player only 0.1 from the ball keeps the keeper at his position.
TEST_F(Goalkeeper, LooseBallInBoxFetchedOnlyWhenKeeperIsNearer) {
    const TVec2 ball{0.5, gn() + 1.5};
    const double towardsBall = bearing(w().keeperPos[1], ball);
    placeBall(ball, 0, 0);
    w().playerPos = {0, 0};
    keeperStep(world());
    EXPECT_EQ(w().keeperAction[1], kaRunning);
    EXPECT_NEAR(w().keeperDir[1], towardsBall, 1e-9);

    SetUp();
    placeBall(ball, 0, 0);
    w().playerPos = {0.5, gn() + 1.6};
    keeperStep(world());
    EXPECT_GT(std::fabs(w().keeperDir[1] - towardsBall), 5.0);  // keeps position instead
}

// Keeper 1 is placed 0.01 off its spot in each direction. For keeper 1, moving toward +y is
// forward, so a keeper behind the spot steps forward. One step at speed 0.01 puts y back exactly
// on the spot.
TEST_F(Goalkeeper, StepActionWhileKeepingPosition) {
    // Ball at the centre spot: keeper 1's spot is (0, gn + 0.2), facing +y.
    struct Row { TVec2 offset; int action; } rows[] = {
        {{0, -0.01}, kaStepForward}, {{0, 0.01}, kaStepBackward}, {{0.01, 0}, kaSideStepB}, {{-0.01, 0}, kaSideStepA},
    };
    for (const Row& r : rows) {
        SetUp();
        placeBall({0, 0}, 0, 0);
        w().keeperPos[1] = {r.offset.x, gn() + 0.2 + r.offset.y};
        keeperStep(world());
        EXPECT_EQ(w().keeperAction[1], r.action) << r.offset.x << "," << r.offset.y;
        EXPECT_NEAR(w().keeperSpeed[1], 0.01, 1e-9);
        EXPECT_NEAR(w().keeperPos[1].y, gn() + 0.2, 1e-9);
    }
}

// A still ball 0.05 in front is picked up: keeperPickup reads 99 after the first step, and the
// ball is carried at the keeper's y + 0.05 while the keeper faces 90. After 98 more steps the
// counter is at 1. On the next step it reaches 0 and the ball is given to the player's position
// (1, 1).
TEST_F(Goalkeeper, PickUpHoldsHundredFramesThenGivesBallBack) {
    w().playerPos = {1, 1};
    w().keeperRunning = 1;
    placeBall({0.03, gn() + 0.05}, 270, 0.0);
    w().keeperRunning = 0;
    keeperStep(world());
    EXPECT_EQ(w().keeperAction[1], kaHolding);
    EXPECT_EQ(w().keeperPickup[1], 99);
    EXPECT_DOUBLE_EQ(w().ballPos.y, w().keeperPos[1].y + 0.05);
    EXPECT_DOUBLE_EQ(w().keeperDir[1], 90);
    for (int i = 0; i < 98; ++i) keeperStep(world());
    EXPECT_EQ(w().keeperPickup[1], 1);
    EXPECT_DOUBLE_EQ(w().ballPos.x, w().keeperPos[1].x);
    keeperStep(world());
    EXPECT_EQ(w().keeperPickup[1], 0);
    EXPECT_DOUBLE_EQ(w().ballPos.x, 1);
    EXPECT_DOUBLE_EQ(w().ballPos.y, 1);
}

// keeperShotReaction sends the keeper whose goal a midfield shot is heading for, so keeperRunning
// holds that keeper's number. The target is where the straight path crosses 0.01 inside the goal
// line, which keeps x equal to the shot's x. Shots from 3.0 out or from x 1.0 send nobody.
TEST_F(Goalkeeper, ShotReactionSendsKeeperToTheCrossing) {
    struct Row { const char* name; TVec2 from; double dir; int running; } rows[] = {
        {"from midfield at goal 2", {0.1, 0}, 90, 2},
        {"from midfield at goal 1", {-0.1, 0}, 270, 1},
        {"from near the goal", {0.1, 3.0}, 90, 0},
        {"wide", {1.0, 0}, 90, 0},
    };
    for (const Row& r : rows) {
        SetUp();
        placeBall(r.from, r.dir, 0.08);
        keeperShotReaction(world());
        EXPECT_EQ(w().keeperRunning, r.running) << r.name;
        if (r.running == 2) {
            EXPECT_NEAR(w().keeperRunTo.x, r.from.x, 1e-9) << r.name;
            EXPECT_DOUBLE_EQ(w().keeperRunTo.y, gp() - 0.01) << r.name;
        }
        if (r.running == 1) {
            EXPECT_DOUBLE_EQ(w().keeperRunTo.y, gn() + 0.01) << r.name;
        }
    }
}

// A keeper with a run target waits while the ball is more than 1.0 away. With the ball 0.9 from
// the goal line, 40 steps are enough to reach the target exactly and stop, standing with speed 0.
TEST_F(Goalkeeper, RunsToTheLineOnlyWhenTheBallIsNear) {
    w().keeperRunning = 2;
    w().keeperRunTo = {0.3, gp() - 0.01};
    placeBall({0, 0}, 90, 0.0);
    keeperStep(world());
    EXPECT_DOUBLE_EQ(w().keeperPos[2].x, 0);  // ball more than 1.0 away: waits

    placeBall({0, gp() - 0.9}, 90, 0.0);
    for (int i = 0; i < 40; ++i) keeperStep(world());
    EXPECT_DOUBLE_EQ(w().keeperPos[2].x, 0.3);
    EXPECT_DOUBLE_EQ(w().keeperPos[2].y, gp() - 0.01);
    EXPECT_EQ(w().keeperAction[2], kaStanding);
    EXPECT_EQ(w().keeperSpeed[2], 0.0);
}

// forecastShot runs the ball ahead on a copy. For this straight shot it finds the crossing behind
// keeper 1 at x 0.05, marks it near the keeper and ends beyond the goal line. A slow ball at the
// centre stops with nothing near a keeper and zero speed.
TEST_F(Goalkeeper, ForecastFindsKeeperLineAndNearness) {
    placeBall({0.05, gn() + 1.0}, 270, 0.06);
    forecastShot(world());
    EXPECT_TRUE(world().forecast.nearKeeper);
    EXPECT_LT(world().forecast.keeperLine.y, w().keeperPos[1].y);
    EXPECT_NEAR(world().forecast.keeperLine.x, 0.05, 1e-9);
    EXPECT_LT(world().forecast.pos.y, gn());
    // The forecast leaves the real ball alone.
    EXPECT_DOUBLE_EQ(w().ballPos.y, gn() + 1.0);

    placeBall({0.5, 0}, 0, 0.02);  // rolls out sideways before stopping? no: stops on the pitch
    forecastShot(world());
    EXPECT_FALSE(world().forecast.nearKeeper);
    EXPECT_EQ(world().forecast.keeperLine.y, 0.0);
    EXPECT_EQ(world().forecast.speed, 0.0);
}
