// Gameplay frames and loads, headless on the null render backend (render submission on): the whole
// game booted, a level chosen as the main hub's play button does, the frame measured once play has
// settled with the bubble resting in its starting bubble (simulation, physics, UI, culling and
// submission; the darkness waits while the bubble rests). Levels: the campaign's first, generated
// level 100, and a shaft made for the bench of 20 000 allies and 20 000 hurdles at level 100's
// spacing (the cost of a frame must not grow with the level's size: goal at most 1.2 x level 1's,
// and no allocation in a steady frame). Also: setting that shaft up through the pools (spread
// over frames by the load state, counted until play starts), and one swap main hub -> gameplay
// -> main hub.
#include "bench/AllocationCounter.hpp"
#include "content/ContentLoader.hpp"
#include "content/GameComposition.hpp"
#include "content/ProjectSettings.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zem::quellar;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
constexpr double Frame = 1.0 / 60.0;

struct Game {
    std::unique_ptr<engine::audio::AudioSystem> audio =
        engine::audio::AudioSystem::Open(engine::audio::AudioDevice::Null);
    engine::Runtime runtime;
    content::SoundLibrary sounds;

    Game() {
        auto store = std::make_unique<engine::device::PreferenceStore>();
        model::data::UserData record;
        record.ShowTutorials = false;
        store->SetString("GameState.json", model::data::UserDataJson::ToJson(record));
        audio->FollowRuntime(runtime);
        content::GameComposition::Platform platform;
        platform.Store = std::move(store);
        platform.Device = std::make_unique<engine::device::Device>();
        content::GameComposition::Compose(runtime, content::ProjectSettings::Load(content::ContentLoader(), sounds),
                                          std::move(platform));
        runtime.StartProject();
        runtime.SetRenderEnabled(true);
        RunUntil([this] { return Boot().LoadingProgress.Value() == ELoadingProgress::MainHub && Loaded("mainhub"); },
                 1000);
    }
    template <typename T>
    T& Resolve() {
        return runtime.ProjectContext().Container().Resolve<T>();
    }
    model::scene::BootstrapModel& Boot() { return Resolve<model::scene::BootstrapModel>(); }
    bool Loaded(const char* name) {
        engine::Scene* scene = runtime.Scenes().GetSceneByName(name);
        return scene != nullptr && scene->IsLoaded();
    }
    bool Playing() {
        engine::Scene* scene = runtime.Scenes().GetSceneByName("gameplay");
        if (scene == nullptr || !scene->IsLoaded()) return false;
        auto* model = scene->Context().Container().TryResolve<model::scene::GamePlayModel>();
        return model != nullptr && model->GamePlayState.Value() == EGamePlayState::Playing;
    }
    template <typename F>
    int RunUntil(F done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            runtime.RunFrame(Frame);
            ++frames;
        }
        return frames;
    }
    // As a play button does: the mode and the level, then the swap; frames until play starts.
    int Play(model::data::LevelDataPtr level, model::remote::EGameMode mode) {
        auto& remote = Resolve<model::remote::RemoteDataModel>();
        remote.GameMode.SetValue(mode);
        remote.CurrentLevel.SetValue(std::move(level));
        Boot().LoadingProgress.SetValue(ELoadingProgress::GamePlay);
        return RunUntil([this] { return Playing(); }, 100000);
    }
};

// 20 000 allies and 20 000 hurdles spaced as level 100's largest gap, each gap with one hurdle.
model::data::LevelDataPtr SyntheticShaft(Game& game) {
    auto level =
        std::make_shared<model::data::LevelData>(*game.Resolve<model::remote::RemoteDataModel>().GenerateLevel(99));
    level->Allies.clear();
    level->Hurdles.clear();
    const float gap = static_cast<float>(level->VerticalRangeMax);
    constexpr int Count = 20000;
    for (int i = 0; i < Count; ++i) {
        model::data::AllyObjectData ally;
        const float y = gap * static_cast<float>(i);
        ally.AllyType = i == 0 ? model::data::EAllyType::Indestructible : model::data::EAllyType::Bubble;
        ally.ElementalType =
            i == 0 ? model::data::EElementalType::Combined : static_cast<model::data::EElementalType>(1 + i % 4);
        ally.ShapeType = static_cast<model::data::EAllyShapeType>(i % 12);
        ally.Position = {i == 0 ? 0.0f : static_cast<float>((i * 7) % 17 - 8) * 0.5f, y, 0.0f};
        level->Allies.push_back(ally);
        model::data::HurdleObjectData hurdle;
        hurdle.HurdleType = static_cast<model::data::EHurdleType>(i % 3);
        const float x = hurdle.HurdleType == model::data::EHurdleType::ZigZag    ? 0.0f
                        : hurdle.HurdleType == model::data::EHurdleType::ArrowLR ? -level->WallDistance
                                                                                 : level->WallDistance;
        hurdle.Position = {x, y + gap * 0.5f, 0.0f};
        level->Hurdles.push_back(hurdle);
    }
    level->StageLength = gap * static_cast<float>(Count);
    return level;
}

model::data::LevelDataPtr LevelFor(Game& game, int which) {
    switch (which) {
    case 0: return game.Resolve<model::StaticDataModel>().MetaData->Levels.front();
    case 1: return game.Resolve<model::remote::RemoteDataModel>().GenerateLevel(99);
    default: return SyntheticShaft(game);
    }
}

void BM_GamePlayFrame(benchmark::State& state) {
    engine::Log::SetStderrQuiet(true);
    {
        Game game;
        const int which = static_cast<int>(state.range(0));
        auto level = LevelFor(game, which);
        const std::size_t allies = level->Allies.size(), hurdles = level->Hurdles.size();
        game.Play(level, which == 0 ? model::remote::EGameMode::Pusher : model::remote::EGameMode::PusherInfinite);
        // Settled: every start delay of the animations has passed and the buffers have grown.
        for (int i = 0; i < 600; ++i) game.runtime.RunFrame(Frame);
        const auto before = bench::AllocationCounter::Count();
        for (auto _ : state) game.runtime.RunFrame(Frame);
        ZEM_REPORT_ALLOCS(state, before);
        state.counters["allies"] = static_cast<double>(allies);
        state.counters["hurdles"] = static_cast<double>(hurdles);
        state.SetLabel(which == 0 ? "level 1" : which == 1 ? "level 100" : "20000 allies + 20000 hurdles");
    }
    engine::Log::SetStderrQuiet(false);
}

void BM_LoadSyntheticShaft(benchmark::State& state) {
    engine::Log::SetStderrQuiet(true);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        auto level = SyntheticShaft(*game);
        state.ResumeTiming();
        frames = game->Play(level, model::remote::EGameMode::PusherInfinite);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::Log::SetStderrQuiet(false);
}

void BM_SwapMainHubGamePlay(benchmark::State& state) {
    engine::Log::SetStderrQuiet(true);
    {
        Game game;
        auto level = LevelFor(game, 0);
        for (auto _ : state) {
            game.Play(level, model::remote::EGameMode::Pusher);
            game.Boot().LoadingProgress.SetValue(ELoadingProgress::MainHub);
            game.RunUntil([&] { return game.Loaded("mainhub") && !game.Loaded("gameplay"); }, 1000);
        }
    }
    engine::Log::SetStderrQuiet(false);
}

BENCHMARK(BM_GamePlayFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSyntheticShaft)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapMainHubGamePlay)->Unit(benchmark::kMillisecond);

} // namespace
