#include <cmath>

#include "core/vkeys.h"
#include "match/playeractions.h"
#include "match/tutorial.h"
#include "practice_fixture.h"

using namespace kf;

using Tutorial = PracticeTest;

TEST_F(Tutorial, SetStageTable) {
    struct Row { int stage; bool live; TVec2 player; bool ballMoved; TVec2 ball; } rows[] = {
        {1, false, {0, 0}, false, {}},
        {2, true, {0, 0}, true, {0, 0}},
        {5, true, {0, 0}, true, {0, 0}},
        {6, false, {0, 0}, true, {0, 0}},
        {7, true, {0, -3.5}, true, {0, 0}},
    };
    for (const Row& r : rows) {
        SetUp();
        w().playerPos = {1, 1};
        w().ballPos = {2, 2};
        w().stageTarget = 3;
        w().slideFrames = 40;
        setStage(r.stage);
        EXPECT_EQ(w().stage, r.stage);
        EXPECT_EQ(w().ballLive, r.live) << r.stage;
        EXPECT_EQ(w().stageTarget, 1) << r.stage;
        EXPECT_DOUBLE_EQ(w().playerPos.y, r.player.y) << r.stage;
        EXPECT_DOUBLE_EQ(w().ballPos.x, r.ballMoved ? r.ball.x : 2) << r.stage;
        EXPECT_EQ(w().slideFrames, r.stage == 6 ? 40 : 0) << r.stage;
    }
    // Free practice keeps positions and the target; out-of-range stages are ignored.
    SetUp();
    w().playerPos = {1, 1};
    w().stageTarget = 3;
    w().ballLive = false;
    setStage(0);
    EXPECT_TRUE(w().ballLive);
    EXPECT_EQ(w().stageTarget, 3);
    EXPECT_DOUBLE_EQ(w().playerPos.x, 1);
    for (int bad : {8, -1, 255}) {
        setStage(bad);
        EXPECT_EQ(w().stage, 0) << bad;
    }
}

TEST_F(Tutorial, StageOneRunsThroughFourAreas) {
    setStage(1);
    for (int area = 1; area <= 4; ++area) {
        const TVec2 target = tutorialTarget(area);
        setInput(target);
        int frames = 0;
        while (w().stageTarget == area && frames < 2000) {
            practiceStep();
            ++frames;
        }
        ASSERT_LT(frames, 2000) << "area " << area << " never reached";
        EXPECT_EQ(w().stageDone, area == 4);
    }
    EXPECT_EQ(w().stageTarget, 5);
    // A finished step freezes the player.
    const TVec2 at = w().playerPos;
    setInput({3, 3});
    practiceStep();
    EXPECT_DOUBLE_EQ(w().playerPos.x, at.x);
}

TEST_F(Tutorial, StageTwoCountsAHighBallOverTheArea) {
    setStage(2);
    // A ball flying high over the centre of area 1 counts.
    placeBall({2, 1.76}, 90, 0.05, 0.25, 0.01);
    practiceStep();
    EXPECT_EQ(w().stageTarget, 1);  // the check runs before this frame's ball step
    practiceStep();
    EXPECT_EQ(w().stageTarget, 2);
}

TEST_F(Tutorial, StageFourNeedsTheBallAtRest) {
    setStage(4);
    placeBall({2.1, 2}, 0, 0.01, 0.1, -0.002);  // passing through, still moving
    practiceStep();
    EXPECT_EQ(w().stageTarget, 1);
    placeBall({2.3, 2}, 0, 0, 0, 0);  // resting within 0.4
    practiceStep();
    EXPECT_EQ(w().stageTarget, 2);
    EXPECT_DOUBLE_EQ(w().ballPos.x, w().playerPos.x);  // and back at the player's feet
}

TEST_F(Tutorial, StageFourLoftedPassIsPlayable) {
    setStage(4);
    setInput(tutorialTarget(1), true);
    for (int i = 0; i < 20; ++i) practiceStep();
    setInput(tutorialTarget(1), false);
    practiceStep();
    EXPECT_GT(w().ballClimb, 0.0);
    EXPECT_GT(w().ballSpeed, 0.0);
    EXPECT_EQ(w().playerSpeed, 0.0);  // cannot run in this step
}

TEST_F(Tutorial, StageSixCountsOnlyWhileSliding) {
    setStage(6);
    w().playerPos = {2, 1.85};
    setInput({2, 3});
    practiceStep();
    EXPECT_EQ(w().stageTarget, 1);
    setInput({2, 3}, false, false, true);
    practiceStep();  // the slide starts in this step
    practiceStep();  // and is seen by the next check
    EXPECT_EQ(w().stageTarget, 2);
}

TEST_F(Tutorial, StageSevenWallGoalAndRetry) {
    setStage(7);
    // The ball starts at rest away from the player: it comes to the player's feet.
    w().ballSpeed = 0;
    practiceStep();
    EXPECT_NEAR(w().ballPos.y, -3.5, 0.1);

    // A ball entering the wall is put back in front of it, slowed and mirrored.
    placeBall({0, -4.45}, 270, 0.06, 0.1, 0);
    setInput({0, -3.5});
    practiceStep();
    EXPECT_GT(w().ballPos.y, -4.4);
    EXPECT_DOUBLE_EQ(w().ballDir, 90);
    EXPECT_LT(w().ballSpeed, 0.021);

    // A ball resting in the -y goal finishes the step.
    placeBall({0.1, pitch.goalLineNeg - 0.1}, 0, 0);
    practiceStep();
    EXPECT_TRUE(w().stageDone);

    // Resting on the net's roof is not a goal.
    SetUp();
    setStage(7);
    placeBall({0.1, pitch.goalLineNeg - 0.1}, 0, 0, pitch.crossbarHeight + 0.022, 0);
    practiceStep();
    EXPECT_FALSE(w().stageDone);
}

TEST_F(Tutorial, SlideCarriedIntoTheTutorialDoesNotFreezeThePlayer) {
    setStage(0);
    setInput({0, 2}, false, false, true);
    practiceStep();
    ASSERT_GT(w().slideFrames, 0);
    setStage(1);
    setInput(tutorialTarget(1));
    for (int i = 0; i < 30; ++i) practiceStep();
    EXPECT_GT(w().playerSpeed, 0.0);
}

TEST(TutorialTexts, TextsAndCircles) {
    EXPECT_EQ(tutorialStepLines(1).size(), 2u);
    EXPECT_EQ(tutorialStepLines(2).size(), 3u);
    EXPECT_EQ(tutorialStepLines(5).size(), 1u);
    EXPECT_TRUE(tutorialStepLines(8).empty());
    EXPECT_EQ(tutorialStepLines(4)[0], "On this step you\x92ll be repeating what you learned about Left Mouse Button passing,");
    EXPECT_EQ(tutorialStepLines(7)[0].substr(0, 11), "Shooting:  ");
    EXPECT_NE(tutorialStepLines(6)[1].find("[TackleButton]"), std::string::npos);
    EXPECT_EQ(tutorialDoneLines(3), (std::vector<std::string>{"Tutorial 3 completed"}));
    EXPECT_EQ(tutorialDoneLines(7).size(), 4u);
    EXPECT_DOUBLE_EQ(tutorialCircleHalfSize(4), 2 * tutorialCircleHalfSize(2));
}

TEST(TutorialTexts, LocalMatchStartWearsTheTutorialKit) {
    initSimulation();
    beginLocalMatch(1, "me");
    EXPECT_EQ(ingamedata.shirtColour[1], (TRGB{0, 0, 255}));
    EXPECT_EQ(ingamedata.shortsColour[1], (TRGB{255, 255, 255}));
    EXPECT_EQ(practiceWorld.stage, 1);
    EXPECT_TRUE(ingamedata.practice);
}
