// Cost of the practice simulation: one practice step while dribbling towards
// a goal (the keeper's forecast runs every frame), a frame in which a lofted
// shot is struck (shot reaction and save decision forecasts), and the
// forecast alone. The world is restored before every step so each iteration
// measures the same frame. The client's world is stepped through the
// reference API, as a server steps each of its worlds.
#include <benchmark/benchmark.h>

#include "core/ingamedata.h"
#include "core/pitch.h"
#include "core/practiceworld.h"
#include "core/tuning.h"
#include "match/goalkeeper.h"
#include "match/matchworld.h"
#include "match/practice.h"

using namespace kf;

namespace {

void freshPractice() {
    initSimulation();
    practiceWorld = TPracticeWorld{};
    beginPractice(0, "bench");
    practiceWorld.keeperPos[1] = {0, pitch.goalLineNeg + 0.2};
    practiceWorld.keeperPos[2] = {0, pitch.goalLinePos - 0.2};
}

TPracticeWorld dribbleFrame() {
    freshPractice();
    TPracticeWorld& w = practiceWorld;
    w.playerPos = {0.2, -1.0};
    w.playerDir = 265;
    w.playerSpeed = tuning.runSpeed[1] - 0.002;
    w.ballPos = {0.2, -1.05};
    w.ballDir = 265;
    w.ballSpeed = w.playerSpeed;
    ingamedata.mouseTarget = {0, -5};
    // Run into a steady dribble first.
    for (int i = 0; i < 30; ++i) practiceStep(clientWorld());
    return practiceWorld;
}

TPracticeWorld shotFrame() {
    freshPractice();
    TPracticeWorld& w = practiceWorld;
    w.playerPos = {0.3, -2.0};
    w.playerDir = 270;
    w.ballPos = {0.3, -2.05};
    w.power = 150;  // charged; the button is released in this frame
    ingamedata.mouseTarget = {0.1, -6.52};
    ingamedata.inputLeft = false;
    return practiceWorld;
}

void BM_PracticeStepDribbling(benchmark::State& state) {
    const TPracticeWorld start = dribbleFrame();
    if (distance(start.playerPos, start.ballPos) > tuning.trapReach || start.playerSpeed <= 0)
        state.SkipWithError("the player is not dribbling");
    TMatchWorld& world = clientWorld();
    for (auto _ : state) {
        world.state = start;
        practiceStep(world);
        benchmark::DoNotOptimize(world.state.ballPos);
    }
}

void BM_PracticeStepShot(benchmark::State& state) {
    const TPracticeWorld start = shotFrame();
    TMatchWorld& world = clientWorld();
    world.state = start;
    practiceStep(world);
    if (world.state.ballClimb <= 0 || world.state.keeperRunning != 1)
        state.SkipWithError("the shot was not struck towards the goal");
    for (auto _ : state) {
        world.state = start;
        practiceStep(world);
        benchmark::DoNotOptimize(world.state.ballPos);
    }
}

void BM_ForecastShot(benchmark::State& state) {
    freshPractice();
    practiceWorld.ballPos = {0.2, 0};
    practiceWorld.ballDir = 268;
    practiceWorld.ballSpeed = 0.07;
    practiceWorld.ballClimb = 0.012;
    TMatchWorld& world = clientWorld();
    for (auto _ : state) {
        forecastShot(world);
        benchmark::DoNotOptimize(world.forecast.pos);
    }
}

}  // namespace

BENCHMARK(BM_PracticeStepDribbling)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PracticeStepShot)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ForecastShot)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
