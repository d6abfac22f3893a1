// Cost of the signal bus on the per-frame path: fire + deliver with 1 and 4 subscribers, a batch
// of signals per tick, a scene bus firing into a project declaration, and a command binding.
// Every loop runs in a steady state (queues warmed up before timing), where allocs/op must read 0.
#include "bench/AllocationCounter.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/rx/CompositeDisposable.hpp"

#include <benchmark/benchmark.h>

namespace {

struct DamageSignal {
    int Amount = 0;
};

void BM_SignalFireDeliver(benchmark::State& state) {
    engine::di::DiContainer container;
    engine::di::SignalBus bus(container);
    bus.DeclareSignal<DamageSignal>();
    engine::CompositeDisposable subscriptions;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.Add(bus.Subscribe<DamageSignal>([&sum](const DamageSignal& s) { sum += s.Amount; }));
    bus.Fire(DamageSignal{1}); // warm both queue buffers
    bus.Tick();
    bus.Fire(DamageSignal{1});
    bus.Tick();
    int amount = 0;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        bus.Fire(DamageSignal{++amount});
        bus.Tick();
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalFireDeliver)->Arg(1)->Arg(4);

// 16 signals fired per tick, one subscriber: the queue cost per signal.
void BM_SignalBatchOf16(benchmark::State& state) {
    engine::di::DiContainer container;
    engine::di::SignalBus bus(container);
    bus.DeclareSignal<DamageSignal>();
    long sum = 0;
    engine::Subscription s = bus.Subscribe<DamageSignal>([&sum](const DamageSignal& d) { sum += d.Amount; });
    for (int warm = 0; warm < 2; ++warm) {
        for (int i = 0; i < 16; ++i) bus.Fire(DamageSignal{i});
        bus.Tick();
    }
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) bus.Fire(DamageSignal{i});
        bus.Tick();
    }
    ZEM_REPORT_ALLOCS(state, before);
    state.SetItemsProcessed(state.iterations() * 16);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalBatchOf16);

// A scene fires into the project's declaration; the project context's late tick delivers.
void BM_SceneFiresProjectSignal(benchmark::State& state) {
    auto project = engine::di::Context::CreateProject();
    project->Signals().DeclareSignal<DamageSignal>();
    project->Start();
    auto scene = project->CreateScene("gameplay");
    scene->Start();
    long sum = 0;
    engine::Subscription s =
        scene->Signals().Subscribe<DamageSignal>([&sum](const DamageSignal& d) { sum += d.Amount; });
    for (int warm = 0; warm < 2; ++warm) {
        scene->Signals().Fire(DamageSignal{1});
        project->LateTick();
    }
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        scene->Signals().Fire(DamageSignal{1});
        project->LateTick();
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SceneFiresProjectSignal);

struct Totals {
    long Sum = 0;
};
class ApplyDamageCommand {
public:
    using Inject = engine::di::Deps<Totals>;
    explicit ApplyDamageCommand(Totals& totals) : _totals(totals) {}
    void Execute(const DamageSignal& signal) { _totals.Sum += signal.Amount; }

private:
    Totals& _totals;
};

// A signal bound to a command built by the container (once, at the first delivery).
void BM_SignalToCommand(benchmark::State& state) {
    engine::di::DiContainer container;
    Totals totals;
    container.Bind<Totals>().FromInstance(totals);
    engine::di::SignalBus bus(container);
    bus.DeclareSignal<DamageSignal>();
    bus.BindSignal<DamageSignal>().ToMethod<ApplyDamageCommand>(&ApplyDamageCommand::Execute);
    for (int warm = 0; warm < 2; ++warm) {
        bus.Fire(DamageSignal{1});
        bus.Tick();
    }
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        bus.Fire(DamageSignal{1});
        bus.Tick();
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(totals.Sum);
}
BENCHMARK(BM_SignalToCommand);

} // namespace
