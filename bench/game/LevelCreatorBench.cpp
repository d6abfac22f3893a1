// Cost of generating one level with the shipped tuning: the first level, the last tuned level and
// a level far into endless play. Allocations per level are reported as "allocs/op".
#include "bench/AllocationCounter.hpp"
#include "content/ContentLoader.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "game/model/LevelCreator.hpp"

#include <benchmark/benchmark.h>

namespace {

using zem::quellar::manager::LevelCreator;

const LevelCreator& Creator() {
    static const LevelCreator creator(zem::quellar::content::ContentLoader().LoadLevelCreatorValues());
    return creator;
}

void BM_GenerateLevel(benchmark::State& state) {
    const auto index = static_cast<int32_t>(state.range(0));
    const LevelCreator& creator = Creator();
    engine::Log::SetStderrQuiet(true); // the hurdle placement writes information lines
    engine::Random::InitState(1);
    std::size_t objects = 0;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        auto level = creator.GenerateLevel(index);
        objects += level.Allies.size() + level.Hurdles.size();
        benchmark::DoNotOptimize(level);
    }
    ZEM_REPORT_ALLOCS(state, before);
    state.counters["objects/level"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kAvgIterations);
    engine::Log::SetStderrQuiet(false);
}

BENCHMARK(BM_GenerateLevel)->Arg(0)->Arg(99)->Arg(10000);

} // namespace
