// Cost of one frame of the runtime with many per-frame components and routines, and the heap
// allocations per frame in steady state (expected: 0).
#include "bench/AllocationCounter.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

// Moves its object a little every frame, as gameplay views do.
class Drifter : public engine::Component {
public:
    void Update() override {
        engine::Transform& t = Transform();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.0f, engine::Time::DeltaTime(), 0.0f));
    }
};

class Idle : public engine::Component {};

class RoutineHost : public engine::Component {
public:
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            co_await engine::WaitForSeconds{0.05f};
        }
    }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("drifter");
        object.AddComponent<Drifter>();
        object.AddComponent<Idle>(); // not in the per-frame list
    }
    runtime.RunFrames(10, FrameSeconds);
    const std::uint64_t before = bench::AllocationCounter::Count();
    for (auto _ : state) runtime.RunFrame(FrameSeconds);
    ZEM_REPORT_ALLOCS(state, before);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000);

void BM_FrameWithRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("host").AddComponent<RoutineHost>();
    runtime.RunFrames(10, FrameSeconds);
    const std::uint64_t before = bench::AllocationCounter::Count();
    for (auto _ : state) runtime.RunFrame(FrameSeconds);
    ZEM_REPORT_ALLOCS(state, before);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000);

// Idle objects cost nothing per frame: a frame over 10000 of them costs what an empty one does.
void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle").AddComponent<Idle>();
    runtime.RunFrames(10, FrameSeconds);
    const std::uint64_t before = bench::AllocationCounter::Count();
    for (auto _ : state) runtime.RunFrame(FrameSeconds);
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(0)->Arg(10000);

} // namespace
