// Cost of promises as the framework uses them: make a promise, chain a handler, resolve it; a
// chain of three Thens; a flattened chain; PromiseAll over eight members; and resolving an
// already made chain (the settle path alone). allocs/op shows what each step costs on the heap:
// one shared state per promise, and one node per Then (the chained promise's state, which holds
// the handler); settling itself allocates nothing.
#include "bench/AllocationCounter.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/promise/PromiseAll.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_PromiseResolveThen(benchmark::State& state) {
    int sum = 0;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        engine::Promise<int> promise;
        promise.Then([&sum](int value) { sum += value; });
        promise.Resolve(1);
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PromiseResolveThen);

void BM_PromiseThenOnResolved(benchmark::State& state) {
    // A handler attached to a settled promise runs at once.
    auto resolved = engine::Promise<int>::Resolved(2);
    int sum = 0;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) resolved.Then([&sum](int value) { sum += value; });
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PromiseThenOnResolved);

void BM_PromiseChainOfThree(benchmark::State& state) {
    int sum = 0;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        engine::Promise<int> promise;
        promise.Then([](int value) { return value + 1; })
            .Then([](int value) { return value * 2; })
            .Then([&sum](int value) { sum += value; });
        promise.Resolve(1);
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PromiseChainOfThree);

void BM_PromiseFlattened(benchmark::State& state) {
    int sum = 0;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        engine::Promise<void> outer;
        engine::Promise<int> inner;
        outer.Then([inner] { return inner; }).Then([&sum](int value) { sum += value; });
        outer.Resolve();
        inner.Resolve(3);
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PromiseFlattened);

void BM_PromiseSettleOnly(benchmark::State& state) {
    // Promises and handlers made outside the timed part: the resolve and handler run alone.
    constexpr int kBatch = 256;
    int sum = 0;
    std::uint64_t allocations = 0;
    std::vector<engine::Promise<int>> promises;
    promises.reserve(kBatch);
    for (auto _ : state) {
        state.PauseTiming();
        promises.clear();
        for (int i = 0; i < kBatch; ++i) {
            promises.emplace_back();
            promises.back().Then([&sum](int value) { sum += value; });
        }
        const auto before = bench::AllocationCounter::Count();
        state.ResumeTiming();
        for (const auto& promise : promises) promise.Resolve(1);
        state.PauseTiming();
        allocations += bench::AllocationCounter::Count() - before;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations) / kBatch, benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PromiseSettleOnly);

void BM_PromiseAllOfEight(benchmark::State& state) {
    std::size_t count = 0;
    std::vector<engine::Promise<int>> members(8);
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        for (auto& member : members) member = engine::Promise<int>();
        engine::PromiseAll(members).Then([&count](const std::vector<int>& values) { count += values.size(); });
        for (auto& member : members) member.Resolve(1);
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_PromiseAllOfEight);

} // namespace
