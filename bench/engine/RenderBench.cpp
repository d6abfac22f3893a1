// Cost of rendering on the per-frame path, measured on the CPU: one frame of the showcase scene
// (simulation: animators and particles; culling; submission of every camera's draws and the
// overlay) with the null backend and, where a GL context can be made offscreen, with the GL
// backend (llvmpipe here: a software figure, not a GPU one); and a frame of a tall level whose
// thousands of objects stay out of the draw list by culling. Steady frames must read 0 allocs/op.
#include "bench/AllocationCounter.hpp"
#include "content/scenes/AllyShapes.hpp"
#include "content/scenes/ShowcaseScene.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/sdl/SdlWindowPlatform.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <fmt/format.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using zem::quellar::content::ShowcaseScene;

// Loads the showcase and runs `warmUpFrames` frames of 1/60 s. The null-backend frame warms up
// through one joint cycle of the canvas's motion (the 4 s radial timer and the 8.3 s health
// bar line up again after 100 s): the busiest frame of the cycle (a three-digit label and a
// nearly full ring) grows the text's and the draw list's reused buffers once, a high-water mark
// rather than a per-frame allocation. The GL frame (16 ms each) cannot afford that; its runs
// stay inside the first cycle.
void LoadShowcase(engine::Runtime& runtime, int warmUpFrames) {
    ShowcaseScene::Register(runtime.Scenes());
    runtime.Scenes().LoadSceneAsync(std::string(ShowcaseScene::Name));
    runtime.RunFrames(warmUpFrames, 1.0 / 60.0);
}

void BM_ShowcaseFrameNullBackend(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.SetRenderEnabled(true);
    LoadShowcase(runtime, 6060);
    auto system = engine::render::RenderSystem::For(runtime);
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) runtime.RunFrame(1.0 / 60.0);
    ZEM_REPORT_ALLOCS(state, before);
    state.counters["draws"] = static_cast<double>(system->LastStats().MeshDraws);
    state.counters["particles"] = static_cast<double>(system->LastStats().Particles);
}
BENCHMARK(BM_ShowcaseFrameNullBackend)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseFrameGlOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::render::WindowOptions options;
    options.Hidden = true;
    options.VSync = false;
    std::string error;
    auto platform = engine::render::SdlWindowPlatform::Create(options, error);
    if (!platform) {
        state.SkipWithError(fmt::format("no GL context: {0}", error).c_str());
        return;
    }
    auto* window = platform.get();
    engine::Runtime runtime(std::move(platform));
    window->Install(runtime);
    LoadShowcase(runtime, 120);
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) runtime.RunFrame(1.0 / 60.0);
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_ShowcaseFrameGlOffscreen)->Unit(benchmark::kMillisecond);

// A shaft of N allies one unit apart; the camera sees about a dozen of them. With the second
// argument 1 each ally also has a looping animator that culls itself when unseen.
void BM_TallLevelFrameCulled(benchmark::State& state) {
    static const auto bob = [] {
        auto controller = std::make_shared<engine::render::AnimatorController>();
        controller->AddState(
            "Bob", engine::render::AnimationClip::Create("Bob", 2.0f, true, [](engine::GameObject& target, float t) {
                target.Transform().SetLocalScale(glm::vec3(1.0f + 0.05f * t));
            }));
        return std::shared_ptr<const engine::render::AnimatorController>(controller);
    }();
    engine::Runtime runtime;
    runtime.SetRenderEnabled(true);
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.Transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::render::Camera>().SetOrthographicSize(6.0f);
    const auto material = engine::render::Material::Glowing("Water", {0.1f, 0.4f, 1.0f});
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& ally = engine::GameObject::Create("Ally");
        ally.Transform().SetPosition({0, static_cast<float>(i), 0});
        ally.AddComponent<engine::render::MeshFilter>(
            zem::quellar::content::AllyShapes::Mesh(zem::quellar::model::data::EAllyShapeType::Sphere));
        ally.AddComponent<engine::render::MeshRenderer>(material);
        if (state.range(1) != 0)
            ally.AddComponent<engine::render::Animator>(bob).SetCullingMode(
                engine::render::AnimatorCullingMode::CullCompletely);
    }
    runtime.RunFrames(3, 1.0 / 60.0);
    auto system = engine::render::RenderSystem::For(runtime);
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) runtime.RunFrame(1.0 / 60.0);
    ZEM_REPORT_ALLOCS(state, before);
    state.counters["visible"] = static_cast<double>(system->LastStats().VisibleRenderers);
}
BENCHMARK(BM_TallLevelFrameCulled)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
