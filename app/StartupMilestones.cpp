/*
 * Times the start of the program by watching the run from two frame hooks. The end-of-frame hook
 * notes that a frame was drawn and looks for the first screen; the hook at the start of the next
 * frame logs the first picture, since its swap has happened by then. They share flags that only
 * ever go from false to true, which keeps each line to one appearance. Each hook drops its
 * subscription once it has nothing left to log.
 */
#include "app/StartupMilestones.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/scene/Scenes.hpp"

#include <chrono>

namespace app {

namespace {

using ELoadingProgress = zem::quellar::model::scene::BootstrapModel::ELoadingProgress;

// Taken while the program's static objects are made, before main.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

// Before every other hook of a frame: the previous frame's swap is behind us.
constexpr int BeforeEverything = -1'000'000;

bool Shown(engine::Runtime& runtime, std::string_view scene) {
    const engine::Scene* found = runtime.Scenes().GetSceneByName(scene);
    return found != nullptr && found->IsLoaded();
}

// A gameplay scene that is still loading, or whose container has no model, simply counts as not
// playing yet, so this can be asked on every frame.
bool Playing(engine::Runtime& runtime) {
    const engine::Scene* gameplay = runtime.Scenes().GetSceneByName(zem::quellar::view::scene::Scenes::GamePlay);
    if (gameplay == nullptr || !gameplay->IsLoaded()) return false;
    auto* model = gameplay->Context().Container().TryResolve<zem::quellar::model::scene::GamePlayModel>();
    return model != nullptr &&
           model->GamePlayState.Value() == zem::quellar::model::scene::GamePlayModel::EGamePlayState::Playing;
}

} // namespace

double StartupMilestones::MillisecondsSinceStart() {
    // The steady clock keeps the figure right when the system time is changed during the start.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - programStart).count();
}

StartupMilestones::StartupMilestones(engine::Runtime& runtime) : _runtime(runtime) {
    // Both hooks capture `this`, so the object must stay at its address; the deleted copy
    // constructor also rules out moving it.
    _beforeFrame = runtime.AddHook(
        engine::FramePhase::PlatformEvents, [this] { BeforeFrame(); }, BeforeEverything);
    _afterFrame = runtime.AddHook(engine::FramePhase::EndOfFrame, [this] { AfterFrame(); });
}

void StartupMilestones::BeforeFrame() {
    // While rendering is disabled `_rendered` stays false, and no first-frame line is written.
    if (_rendered && !_firstFrameSeen) {
        _firstFrameSeen = true;
        engine::Log::Info("{0} {1:.1f} ms", FirstFrame, MillisecondsSinceStart());
        _beforeFrame.Dispose();
    }
}

void StartupMilestones::AfterFrame() {
    if (_runtime.RenderEnabled()) _rendered = true;
    auto* model = _runtime.ProjectContext().Container().TryResolve<zem::quellar::model::scene::BootstrapModel>();
    if (model == nullptr) return;
    const ELoadingProgress progress = model->LoadingProgress.Value();
    // Only the first screen after the boot is part of the start: a level played later from the
    // menu is not (its line counted the time the player sat in the menu).
    if (!_mainHubSeen && !_gamePlaySeen && progress == ELoadingProgress::MainHub &&
        Shown(_runtime, zem::quellar::view::scene::Scenes::MainHub)) {
        _mainHubSeen = true;
        engine::Log::Info("{0} {1:.1f} ms", MainHub, MillisecondsSinceStart());
        _afterFrame.Dispose();
        return;
    }
    if (!_mainHubSeen && !_gamePlaySeen && progress == ELoadingProgress::GamePlay &&
        Shown(_runtime, zem::quellar::view::scene::Scenes::GamePlay)) {
        // From here on the main hub can no longer log its line, even if the player goes there
        // later.
        _gamePlaySeen = true;
        engine::Log::Info("{0} {1:.1f} ms", GamePlay, MillisecondsSinceStart());
    }
    // Tested in the same call that may just have set `_gamePlaySeen`, so a level that is already
    // playing logs both lines in one frame. Otherwise the hook stays until play begins.
    if (_gamePlaySeen && !_playableSeen && Playing(_runtime)) {
        _playableSeen = true;
        engine::Log::Info("{0} {1:.1f} ms", Playable, MillisecondsSinceStart());
        _afterFrame.Dispose();
    }
}

} // namespace app
