// Cost of the reactive layer on the per-frame path: a property set that notifies 1 or 8
// subscribers, a subject event, list add/remove with an observer, and a timer scheduler tick.
// Every loop runs in a steady state (subscribers and timers made before timing), where
// allocs/op must read 0.
#include "bench/AllocationCounter.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "engine/rx/ReactiveCollection.hpp"
#include "engine/rx/ReactiveProperty.hpp"
#include "engine/rx/Subject.hpp"
#include "engine/rx/TimerScheduler.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ReactivePropertySetNotify(benchmark::State& state) {
    engine::ReactiveProperty<float> health(100.0f);
    engine::CompositeDisposable subscriptions;
    float sink = 0.0f;
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.Add(health.Subscribe([&sink](const float& v) { sink += v; }));
    float next = 0.0f;
    health.SetValue(-1.0f); // first notification outside the timed loop
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        next += 1.0f; // always a different value: every set notifies
        health.SetValue(next);
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ReactivePropertySetNotify)->Arg(1)->Arg(8);

void BM_ReactivePropertySameValue(benchmark::State& state) {
    engine::ReactiveProperty<int> step(3);
    int calls = 0;
    engine::Subscription s = step.Subscribe([&calls](const int&) { ++calls; });
    const auto before = bench::AllocationCounter::Count();
    int same = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(same); // keep the comparison from being folded away
        step.SetValue(same);
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_ReactivePropertySameValue);

void BM_SubjectOnNext(benchmark::State& state) {
    engine::Subject<int> events;
    engine::CompositeDisposable subscriptions;
    long sum = 0;
    for (int i = 0; i < 8; ++i) subscriptions.Add(events.Subscribe([&sum](const int& v) { sum += v; }));
    const auto before = bench::AllocationCounter::Count();
    int value = 0;
    for (auto _ : state) events.OnNext(++value);
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SubjectOnNext);

void BM_ReactiveCollectionAddRemove(benchmark::State& state) {
    // The despawn-queue pattern: an observer takes out each item as it is added.
    engine::ReactiveCollection<std::shared_ptr<int>> queue;
    auto item = std::make_shared<int>(7);
    engine::CompositeDisposable subscriptions;
    subscriptions.Add(queue.ObserveAdd(
        [&queue](const engine::CollectionAddEvent<std::shared_ptr<int>>& e) { queue.RemoveAt(e.Index); }));
    int removed = 0;
    subscriptions.Add(
        queue.ObserveRemove([&removed](const engine::CollectionRemoveEvent<std::shared_ptr<int>>&) { ++removed; }));
    queue.Add(item); // grows the list's storage once
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) queue.Add(item);
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(removed);
}
BENCHMARK(BM_ReactiveCollectionAddRemove);

void BM_TimerSchedulerTick(benchmark::State& state) {
    // One frame of a busy state: periodic timers on both clocks, every-frame handlers and a
    // one-shot that is still counting down.
    engine::TimerScheduler scheduler;
    engine::CompositeDisposable timers;
    int fired = 0;
    for (int i = 0; i < 4; ++i) {
        timers.Add(scheduler.Every(
            0.05f, [&fired] { ++fired; }, true));
        timers.Add(scheduler.Every(
            1.0f, [&fired] { ++fired; }, false, engine::TimeKind::Real));
        timers.Add(scheduler.EveryFrame([&fired](float) { ++fired; }));
    }
    timers.Add(scheduler.After(1.0e9f, [&fired] { ++fired; }));
    scheduler.Tick(0.016f, 0.016f);
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) scheduler.Tick(0.016f, 0.016f);
    ZEM_REPORT_ALLOCS(state, before);
    state.counters["timers"] = static_cast<double>(scheduler.ActiveCount());
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_TimerSchedulerTick);

} // namespace
