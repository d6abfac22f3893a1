// Cost of running tweens as a frame sees it: one frame with N float tweens in flight on one host
// (each frame: one clamped time read, one ease, one interpolation and one assignment per tween),
// and starting plus finishing a short tween. allocs/op shows that a running tween allocates
// nothing per frame; starting one allocates its routine frame and the copies of its arrays.
#include "bench/AllocationCounter.hpp"
#include "core/util/TweenUtil.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using zem::core::util::TweenLerpType;
using zem::core::util::TweenUtil;

class TweenHost : public engine::Component {};

void BM_TweenFrame(benchmark::State& state) {
    engine::Log::SetStderrQuiet(true);
    engine::Runtime runtime;
    auto& host = engine::GameObject::Create("host").AddComponent<TweenHost>();
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        // Long enough never to end while measured; two segments with different curves.
        (void)TweenUtil::StartTween<float>(host, 0.0f, {1.0f, 0.0f}, {1.0e6f, 1.0e6f},
                                           {TweenLerpType::Smooth, TweenLerpType::SmoothEnd}, &TweenUtil::LerpFloat,
                                           [&values, i](const float& v) { values[i] = v; });
    }
    runtime.RunFrames(3, 0.016); // settle the frame's own lists
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) runtime.RunFrame(0.016);
    ZEM_REPORT_ALLOCS(state, before);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(count));
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(1000);

void BM_TweenStartAndFinish(benchmark::State& state) {
    engine::Log::SetStderrQuiet(true);
    engine::Runtime runtime;
    auto& host = engine::GameObject::Create("host").AddComponent<TweenHost>();
    float value = 0.0f;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        // Two frames of 0.05 s finish a 0.1 s tween.
        (void)TweenUtil::StartTween<float>(host, 0.0f, {1.0f}, {0.1f}, {TweenLerpType::Linear}, &TweenUtil::LerpFloat,
                                           [&value](const float& v) { value = v; });
        runtime.RunFrames(2, 0.05);
    }
    ZEM_REPORT_ALLOCS(state, before);
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_TweenStartAndFinish);

} // namespace
