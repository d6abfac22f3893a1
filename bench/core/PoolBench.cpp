// Pools on the play path: a warm spawn/despawn cycle of a pooled scene component (the template
// pool as gameplay uses it, and the plain component pool), where allocs/op must read 0, and the
// same cycle with a continuation attached by the caller, whose one node is the caller's cost.
// Also the cost of making a copy when a key runs dry.
#include "bench/AllocationCounter.hpp"
#include "core/assets/IAsyncAssetFactory.hpp"
#include "core/assets/KeyedAsyncComponentMemoryPool.hpp"
#include "core/assets/SimpleFactoryObject.hpp"
#include "core/assets/TemplateFactory.hpp"
#include "core/assets/TemplatePool.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zem::core::assets;

struct BenchView : SimpleFactoryObject {};

struct TemplatePoolRig {
    engine::Runtime runtime;
    engine::di::DiContainer container;
    engine::di::MemoryPoolSettings settings{3, 50, engine::di::PoolExpandMethods::OneAtATime};
    TemplateFactory factory{container};
    TemplatePool pool;
    engine::GameObject& root = engine::GameObject::Create("Pools");
    engine::GameObject& templ = engine::GameObject::CreateTemplate(
        "Ally", [](engine::GameObject& object) { object.AddComponent<BenchView>(); });
    FactoryObjectParamsPtr params = std::make_shared<FactoryObjectParams>("ally");

    TemplatePoolRig() {
        pool.Construct(factory, container, &settings);
        pool.SetTransformGroup(root.Transform());
        // Warm: the key's stack, its group object and one recycled promise state exist.
        for (int i = 0; i < 2; ++i) pool.Despawn(Key(), pool.Spawn<BenchView>(Key(), params).Value());
    }
    FactoryObject* Key() { return templ.GetComponent<BenchView>(); }
};

void BM_TemplatePoolSpawnDespawn(benchmark::State& state) {
    TemplatePoolRig rig;
    FactoryObject* key = rig.Key();
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        auto spawned = rig.pool.Spawn<BenchView>(key, rig.params);
        BenchView* view = spawned.Value();
        benchmark::DoNotOptimize(view);
        rig.pool.Despawn(key, view);
    }
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_TemplatePoolSpawnDespawn);

void BM_TemplatePoolSpawnThenDespawn(benchmark::State& state) {
    TemplatePoolRig rig;
    FactoryObject* key = rig.Key();
    TemplatePool& pool = rig.pool;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        pool.Spawn<BenchView>(key, rig.params).Then([&pool, key](BenchView* view) { pool.Despawn(key, view); });
    }
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_TemplatePoolSpawnThenDespawn);

struct Marker : engine::Component {};

class MarkerFactory : public IAsyncAssetFactory<int, Marker*> {
public:
    engine::Promise<Marker*> Create(const int&) override {
        return engine::Promise<Marker*>::Resolved(&engine::GameObject::Create("item").AddComponent<Marker>());
    }
};

void BM_PlainComponentPoolSpawnDespawn(benchmark::State& state) {
    engine::Runtime runtime;
    MarkerFactory factory;
    KeyedAsyncComponentMemoryPool<int, Marker*> pool;
    pool.Construct(factory, nullptr);
    pool.SetTransformGroup(engine::GameObject::Create("Pools").Transform());
    for (int i = 0; i < 2; ++i) pool.Despawn(1, pool.Spawn(1).Value());
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        Marker* item = pool.Spawn(1).Value();
        benchmark::DoNotOptimize(item);
        pool.Despawn(1, item);
    }
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_PlainComponentPoolSpawnDespawn);

// A dry key: every spawn makes (and injects) a new copy of the template. Copies are returned
// in batches so the idle stack stays under the maximum size.
void BM_TemplatePoolSpawnNewCopy(benchmark::State& state) {
    TemplatePoolRig rig;
    rig.settings.MaxSize = 1 << 30;
    rig.pool.Construct(rig.factory, rig.container, &rig.settings);
    FactoryObject* key = rig.Key();
    std::vector<BenchView*> out;
    for (auto _ : state) {
        out.push_back(rig.pool.Spawn<BenchView>(key, rig.params).Value());
        if (out.size() == 256) {
            state.PauseTiming();
            rig.pool.Clear(key);
            for (BenchView* view : out) rig.pool.Despawn(key, view);
            rig.pool.Clear(key);
            out.clear();
            rig.runtime.RunFrame(0.02); // destroyed copies go at the end of the frame
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TemplatePoolSpawnNewCopy);

} // namespace
