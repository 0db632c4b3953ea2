/*
 * Exercises practice mode through the PracticeTest fixture. w() is the practice world; placeBall,
 * setInput and practiceStep drive it one frame at a time, and practiceKey feeds it key codes. The
 * tests cover the goal reset countdown, the recall and corner keys, the per-step copy of practice
 * state into ingamedata, and beginPractice's reset of the displayed match. The last two tests need
 * no fixture: after resetIngamedata they drive the trigger tables that turn player motion and
 * keeper action bytes into animation flags, clocks and the ball holder.
 */
#include <cmath>

#include "match/animtriggers.h"
#include "match/goalkeeper.h"
#include "match/playeractions.h"
#include "practice_fixture.h"
#include "core/vkeys.h"

using namespace kf;

using Practice = PracticeTest;

// The ball starts just short of the goal line, heading at 90 degrees, so it crosses within a few
// frames. The loop stops on the first frame that sets ballResetFrames, and the cap of 10 frames
// turns a miss into a failed assertion instead of a hang.
TEST_F(Practice, GoalReturnsBallAfterNinetyNineFrames) {
    w().playerPos = {1, 0};
    placeBall({0.1, pitch.goalLinePos - 0.01}, 90, 0.05);
    w().keeperPos[2] = {2, pitch.goalLinePos};  // out of the way
    setInput({1, 0});
    int frame = 0;
    while (w().ballResetFrames == 0 && frame < 10) {
        practiceStep();
        ++frame;
    }
    ASSERT_EQ(w().ballResetFrames, 99);  // set to 100 by the ball step, lowered in the same frame
    // After 98 more steps the countdown has not run out and the ball is still more than 1 away
    // from the player. The 99th step ends it and puts the ball on the player's position.
    for (int i = 0; i < 98; ++i) practiceStep();
    EXPECT_GT(distance(w().ballPos, w().playerPos), 1.0);
    practiceStep();
    EXPECT_DOUBLE_EQ(w().ballPos.x, w().playerPos.x);
    EXPECT_DOUBLE_EQ(w().ballPos.y, w().playerPos.y);
}

// Keys act only while ingamedata.practice is set, and only the exact codes 'R' and 'C' count.
// Recall stops and grounds the ball at the player's feet and also clears a keeper's hold on it.
TEST_F(Practice, RecallAndCornerKeys) {
    ingamedata.practice = false;
    w().ballPos = {3, 3};
    practiceKey('R');
    practiceKey('C');
    EXPECT_DOUBLE_EQ(w().ballPos.x, 3) << "keys do nothing outside practice";

    ingamedata.practice = true;
    practiceKey(vkF3);       // same code as 'r'
    practiceKey(0x63);       // numpad 3, same code as 'c'
    EXPECT_DOUBLE_EQ(w().ballPos.x, 3) << "F3 and numpad 3 are not R and C";
    w().playerPos = {1, 2};
    w().keeperPickup[1] = 50;
    w().keeperAction[1] = kaHolding;
    // The ball gets speed, height and climb, and keeper 1 a pickup count and the holding action,
    // so the recall can be seen to zero every one of them.
    placeBall({3, 3}, 10, 0.05, 0.1, 0.01);
    practiceKey('R');
    EXPECT_DOUBLE_EQ(w().ballPos.x, 1);
    EXPECT_EQ(w().ballSpeed, 0.0);
    EXPECT_EQ(w().ballHeight, 0.0);
    EXPECT_EQ(w().ballClimb, 0.0);
    EXPECT_EQ(w().keeperPickup[1], 0);
    EXPECT_EQ(w().keeperAction[1], 0);

    // Corners alternate sides, at the end where the player stands.
    double xs[2];
    // With the player at positive y, two presses give both corners at that end: first the
    // sideLineNeg corner, then the sideLinePos corner, each 0.05 inside its line. Each press lofts
    // the ball, puts keeper 2 0.07 inside the goal line and keeper 1 at x 0, and sets a 120-frame
    // keeper wait and a 20-frame reaction.
    for (int i = 0; i < 2; ++i) {
        practiceKey('C');
        xs[i] = w().ballPos.x;
        EXPECT_DOUBLE_EQ(w().ballPos.y, pitch.goalLinePos - 0.05);
        EXPECT_EQ(w().keeperWaitFrames, 120);
        EXPECT_DOUBLE_EQ(w().keeperPos[2].y, pitch.goalLinePos - 0.07);
        EXPECT_DOUBLE_EQ(w().keeperPos[1].x, 0);
        EXPECT_GT(w().ballClimb, 0.0);
        EXPECT_EQ(w().keeperReactFrames, 20);
        const double d = w().ballDir;
        // The allowed direction range depends on which side the ball stands: 348 to 357 degrees
        // from the negative side, 183 to 192 from the positive side.
        if (xs[i] < 0) EXPECT_TRUE(d >= 348 && d <= 357) << d;
        else EXPECT_TRUE(d >= 183 && d <= 192) << d;
    }
    EXPECT_DOUBLE_EQ(xs[0], pitch.sideLineNeg + 0.05);
    EXPECT_DOUBLE_EQ(xs[1], pitch.sideLinePos - 0.05);

    // With the player at negative y, the corner moves to the other end, 0.05 inside goalLineNeg,
    // with a direction from 3 to 12 degrees.
    w().playerPos = {0, -1};
    practiceKey('C');
    EXPECT_DOUBLE_EQ(w().ballPos.y, pitch.goalLineNeg + 0.05);
    EXPECT_TRUE(w().ballDir >= 3 && w().ballDir <= 12) << w().ballDir;
}

// One step fills ingamedata's team 1, player 1 slot from the world: a running player shows motion
// 1 with its run animation started. The ball is copied except for its climb, and so are the keeper
// positions.
TEST_F(Practice, HandOverCopiesStateAndRunsTriggers) {
    w().playerPos = {0.5, 0.5};
    setInput({3, 0.5});
    placeBall({-1, -1}, 45, 0.02, 0.05, 0.001);
    practiceStep();
    EXPECT_DOUBLE_EQ(ingamedata.playerPos(1, 1).x, w().playerPos.x);
    EXPECT_DOUBLE_EQ(ingamedata.playerSpeed(1, 1), w().playerSpeed);
    EXPECT_EQ(ingamedata.playerMotion(1, 1), 1);
    EXPECT_TRUE(ingamedata.playerAnimStarted(1, 1)[1]);
    EXPECT_DOUBLE_EQ(ingamedata.ballPos.x, w().ballPos.x);
    EXPECT_DOUBLE_EQ(ingamedata.ballHeight, w().ballHeight);
    EXPECT_EQ(ingamedata.ballClimb, 0.0) << "the practice copy leaves the climb at 0";
    EXPECT_DOUBLE_EQ(ingamedata.keeperPos[2].y, w().keeperPos[2].y);
    EXPECT_EQ(ingamedata.keeperWithBall, 0);

    // A keeper holding the ball is handed over as keeperWithBall.
    placeBall({w().keeperPos[1].x + 0.02, w().keeperPos[1].y}, 0, 0);
    practiceStep();
    EXPECT_EQ(w().keeperAction[1], kaHolding);
    EXPECT_EQ(ingamedata.keeperWithBall, 1);
}

// beginPractice makes ingamedata a one-a-side match in play with the score zeroed and the pitch
// size at 3. It cuts the player name from 21 to 15 characters and puts keeper 1 on goalLineNeg at
// its old x. Its first argument becomes the stage, and stage 1 starts without a live ball.
TEST_F(Practice, BeginPracticeResetsTheDisplayedMatch) {
    ingamedata.score = {2, 2};
    w().keeperPos[1] = {0.3, -2};
    beginPractice(0, "averyveryverylongname");
    EXPECT_TRUE(ingamedata.practice);
    EXPECT_EQ(ingamedata.phase, kPlaying);
    EXPECT_EQ(ingamedata.teamSize, 1);
    EXPECT_EQ(ingamedata.score[0], 0);
    EXPECT_EQ(ingamedata.playerName(1, 1).view(), "averyveryverylo");
    EXPECT_EQ(pitch.pitchSize, 3);
    EXPECT_DOUBLE_EQ(w().keeperPos[1].y, pitch.goalLineNeg);
    EXPECT_DOUBLE_EQ(w().keeperPos[1].x, 0.3);
    EXPECT_EQ(w().stage, 0);

    beginPractice(1, "me");
    EXPECT_EQ(w().stage, 1);
    EXPECT_FALSE(w().ballLive);
}

// Motion 1 sets flag 1; repeating it keeps clock 1 running. Motion 2 sets flag 2 and keeps flag 1.
// 4 and 5 both set flags 4 and 5 and share clock 4. 0 clears flags 1 to 5, 3 sets flag 3, and 255
// marks a throw-in.
TEST(AnimTriggers, PlayerMotionTable) {
    resetIngamedata();
    auto& flags = ingamedata.playerAnimStarted(2, 3);
    auto& clocks = ingamedata.playerAnimClock(2, 3);
    // Each call writes one motion byte and runs one trigger pass, as a frame would.
    auto motion = [&](int m) {
        ingamedata.playerMotion(2, 3) = static_cast<std::uint8_t>(m);
        playerAnimTriggers(2, 3);
    };
    motion(1);
    EXPECT_TRUE(flags[1]);
    clocks[1] = 7;
    motion(1);
    EXPECT_EQ(clocks[1], 7.0) << "running on does not restart the run";
    motion(2);
    EXPECT_TRUE(flags[2]);
    EXPECT_TRUE(flags[1]) << "a slide leaves the run flag";
    motion(1);
    EXPECT_FALSE(flags[2]);
    motion(4);
    EXPECT_TRUE(flags[4] && flags[5]);
    clocks[4] = 12;
    motion(5);
    EXPECT_EQ(clocks[4], 12.0) << "the two jump sides share one clock";
    motion(0);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(flags[k]) << k;
    motion(3);
    EXPECT_TRUE(flags[3]);
    motion(255);
    EXPECT_TRUE(ingamedata.playerThrowIn(2, 3));
}

// Action 16 sets its flag with its clock at 15 and makes the team the ball holder. Action 3 keeps
// the holder, 0 clears flag 16 and the holder, 8 starts at clock 0 without a holder, 2 sets the
// holder, and 200 changes nothing.
TEST(AnimTriggers, KeeperActionsAndBallHolder) {
    resetIngamedata();
    auto act = [](int team, int a) {
        ingamedata.keeperAction[team] = static_cast<std::uint8_t>(a);
        keeperAnimTriggers(team);
    };
    act(2, 16);
    EXPECT_TRUE(ingamedata.keeperAnimStarted[2][16]);
    EXPECT_EQ(ingamedata.keeperAnimClock[2][16], 15.0) << "catching dives start mid-animation";
    EXPECT_EQ(ingamedata.keeperWithBall, 2);
    ingamedata.keeperWithBall = 0;
    act(2, 3);
    EXPECT_EQ(ingamedata.keeperWithBall, 2) << "action 3 leaves the catch flags";
    ingamedata.keeperWithBall = 0;
    act(2, 0);
    EXPECT_FALSE(ingamedata.keeperAnimStarted[2][16]);
    EXPECT_EQ(ingamedata.keeperWithBall, 0);
    act(1, 8);
    EXPECT_EQ(ingamedata.keeperAnimClock[1][8], 0.0);
    EXPECT_EQ(ingamedata.keeperWithBall, 0);
    act(1, 2);
    EXPECT_EQ(ingamedata.keeperWithBall, 1);
    act(1, 200);  // a bad byte from a server touches no flag
    EXPECT_EQ(ingamedata.keeperWithBall, 1);
}
