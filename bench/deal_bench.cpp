// Benchmark of the deal for every field size, a new seed each time.
#include "core/deal.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tessel;

void BM_DealField(benchmark::State& state) {
    TField field;
    ResetField(field, static_cast<int32_t>(state.range(0)));
    // A fixed seed would let the branch predictor learn one deal; the game deals a new one.
    uint32_t seed = 20240101;
    for (auto _ : state) {
        DealFieldFromSeed(field, seed++);
        benchmark::DoNotOptimize(field.Cells);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DealField)->Name("DealField")->DenseRange(MinFieldSize, MaxFieldSize)->ArgName("N");

} // namespace
