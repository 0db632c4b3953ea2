// Time of one Argon2id hash and one verification at the service's standard
// cost (aimed at 50-150 ms on the service's machine) and at the tests' cost.
#include <benchmark/benchmark.h>

#include "service/store/password.h"

namespace {

void BM_HashStandard(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kf::hashPassword("a password", kf::TPasswordCost::standard()));
}
BENCHMARK(BM_HashStandard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_VerifyStandard(benchmark::State& state) {
    const QByteArray hash = kf::hashPassword("a password", kf::TPasswordCost::standard());
    for (auto _ : state) benchmark::DoNotOptimize(kf::verifyPassword("a password", hash));
}
BENCHMARK(BM_VerifyStandard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HashCheapest(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kf::hashPassword("a password", kf::TPasswordCost::cheapest()));
}
BENCHMARK(BM_HashCheapest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
