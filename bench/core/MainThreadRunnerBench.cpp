// The main-thread runner's end-of-frame pass: with nothing queued (one flag test) and with a
// batch of small actions queued before each pass. Warm, the pass and the hand-over allocate
// nothing: allocs/op must read 0.
#include "bench/AllocationCounter.hpp"
#include "core/MainThreadRunner.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_MainThreadRunnerIdlePass(benchmark::State& state) {
    engine::Runtime runtime;
    auto& runner = engine::GameObject::Create("MainThreadRunner").AddComponent<zem::core::MainThreadRunner>();
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) runner.RunEndOfFramePass();
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_MainThreadRunnerIdlePass);

// state.range(0) actions queued, then one pass runs them.
void BM_MainThreadRunnerQueuedPass(benchmark::State& state) {
    engine::Runtime runtime;
    auto& runner = engine::GameObject::Create("MainThreadRunner").AddComponent<zem::core::MainThreadRunner>();
    const int actions = static_cast<int>(state.range(0));
    long sum = 0;
    auto queueBatch = [&] {
        for (int i = 0; i < actions; ++i) runner.ExecuteInUpdate([&sum, i] { sum += i; });
    };
    for (int warm = 0; warm < 2; ++warm) { // both lists reach their size
        queueBatch();
        runner.RunEndOfFramePass();
    }
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        queueBatch();
        runner.RunEndOfFramePass();
    }
    ZEM_REPORT_ALLOCS(state, before);
    state.SetItemsProcessed(state.iterations() * actions);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_MainThreadRunnerQueuedPass)->Arg(1)->Arg(16);

} // namespace
