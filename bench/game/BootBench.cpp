// Boot time to the main hub inside one process, headless: a first start (the record is created)
// and a later start (it is read back), each a fresh runtime on an in-memory store, counted from
// the project context's installation to the boot's main-hub state. The authored content and the
// sound library are made in every iteration, as a real start makes them (the sounds themselves
// are made only when a sounding device plays them: never here). What a player waits for, the
// whole process from exec to the first frame, is measured by quellar3d-process-bench (`make bench`).
// Also: the cost of one idle frame once the main hub is up (allocs/op should be 0).
#include "bench/AllocationCounter.hpp"
#include "content/ContentLoader.hpp"
#include "content/GameComposition.hpp"
#include "content/ProjectSettings.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/runtime/Runtime.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/scene/BootstrapModel.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zem::quellar;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

struct Boot {
    std::unique_ptr<engine::audio::AudioSystem> audio =
        engine::audio::AudioSystem::Open(engine::audio::AudioDevice::Null);
    engine::Runtime runtime;
    content::SoundLibrary sounds;
    int frames = 0;

    explicit Boot(bool storedRecord) {
        auto store = std::make_unique<engine::device::PreferenceStore>();
        if (storedRecord)
            store->SetString("GameState.json", model::data::UserDataJson::ToJson(model::data::UserData{}));
        audio->FollowRuntime(runtime);
        content::GameComposition::Platform platform;
        platform.Store = std::move(store);
        platform.Device = std::make_unique<engine::device::Device>();
        content::GameComposition::Compose(runtime, content::ProjectSettings::Load(content::ContentLoader(), sounds),
                                          std::move(platform));
        runtime.StartProject();
    }
    void RunToMainHub() {
        auto& model = runtime.ProjectContext().Container().Resolve<model::scene::BootstrapModel>();
        while (model.LoadingProgress.Value() != ELoadingProgress::MainHub && frames < 1000) {
            runtime.RunFrame(1.0 / 60.0);
            ++frames;
        }
        // The main-hub scene itself arrives a few frames later.
        for (int i = 0; i < 5; ++i) runtime.RunFrame(1.0 / 60.0);
    }
};

void BM_BootToMainHub(benchmark::State& state) {
    const bool stored = state.range(0) != 0;
    engine::Log::SetStderrQuiet(true);
    int frames = 0;
    for (auto _ : state) {
        Boot boot(stored);
        boot.RunToMainHub();
        frames = boot.frames;
    }
    state.counters["frames"] = frames;
    state.SetLabel(stored ? "later start" : "first start");
    engine::Log::SetStderrQuiet(false);
}

void BM_IdleMainHubFrame(benchmark::State& state) {
    engine::Log::SetStderrQuiet(true);
    {
        Boot boot(true);
        boot.RunToMainHub();
        for (int i = 0; i < 60; ++i) boot.runtime.RunFrame(1.0 / 60.0);
        const auto before = bench::AllocationCounter::Count();
        for (auto _ : state) boot.runtime.RunFrame(1.0 / 60.0);
        ZEM_REPORT_ALLOCS(state, before);
    }
    engine::Log::SetStderrQuiet(false);
}

BENCHMARK(BM_BootToMainHub)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMainHubFrame);

} // namespace
