/*
 * Takes a player-style level choice from text to a running level. Parse turns the text into a
 * LevelChoice, Install puts a component carrying it on the project scene, and Update then waits,
 * frame by frame, until the boot models and the main hub are ready. It acts once: it sets the mode
 * and level on the remote model, then changes the boot's loading progress to start the swap.
 */
#include "content/LevelStart.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/scene/Scenes.hpp"

#include <fmt/format.h>

#include <charconv>

namespace zem::quellar::content {

using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

std::optional<LevelChoice> LevelStart::Parse(std::string_view text, std::string& error) {
    if (text == "tutorial") return LevelChoice{true, 0};
    int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars reports where it stopped, so "12a" fails because the end was not reached,
    // "99999999999" fails with a range error, and "0" or "-3" parse but fall below 1. A leading
    // space or plus sign is refused too, since from_chars accepts neither.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || number < 1) {
        error = fmt::format("'{0}' is not a level: give a number from 1 or 'tutorial'", text);
        return std::nullopt;
    }
    return LevelChoice{false, number};
}

LevelStart& LevelStart::Install(engine::Runtime& runtime, LevelChoice choice) {
    engine::GameObject& holder = engine::GameObject::Create("LevelStart", runtime.Scenes().ProjectScene());
    auto& start = holder.AddComponent<LevelStart>();
    start.Choice = choice;
    return start;
}

void LevelStart::Update() {
    if (_done) return;
    engine::di::DiContainer& container = GameObject().Runtime().ProjectContext().Container();
    auto* boot = container.TryResolve<model::scene::BootstrapModel>();
    auto* remote = container.TryResolve<model::remote::RemoteDataModel>();
    auto* statics = container.TryResolve<model::StaticDataModel>();
    // A model that cannot be resolved yet is no error: the component stays enabled and asks again
    // at the next update.
    if (boot == nullptr || remote == nullptr || statics == nullptr) return;
    if (boot->LoadingProgress.Value() != ELoadingProgress::MainHub || remote->UserData == nullptr ||
        statics->MetaData == nullptr)
        return;
    // The main hub must have finished loading: the boot swaps from a settled scene.
    engine::Scene* hub = GameObject().Runtime().Scenes().GetSceneByName(view::scene::Scenes::MainHub);
    if (hub == nullptr || !hub->IsLoaded()) return;
    // Set before the choice is made, so a later Update returns at once and the level is chosen a
    // single time.
    _done = true;
    SetEnabled(false);

    if (Choice.Tutorial) {
        remote->SetShowTutorialsForRun(true);
        remote->GameMode.SetValue(model::remote::EGameMode::Pusher);
        remote->SetLevelToTutorial();
        engine::Log::Info("Starting the tutorial level");
    } else {
        // A level chosen by hand is played as a level, not as the tutorial. The record keeps its
        // own flag: a player who never did the tutorial still gets it at the next start.
        remote->SetShowTutorialsForRun(false);
        // Player numbers count from 1 and PlayLevelForRun takes an index from 0. With a campaign
        // of 50 levels, 50 gives campaign index 49, while 51 goes to endless mode with index 50.
        const auto campaign = static_cast<int32_t>(statics->MetaData->Levels.size());
        // The levels after it follow it in this run (RemoteDataModel::PlayLevelForRun).
        if (Choice.Number <= campaign) {
            remote->PlayLevelForRun(model::remote::EGameMode::Pusher, Choice.Number - 1);
            engine::Log::Info("Starting campaign level {0}", Choice.Number);
        } else {
            remote->PlayLevelForRun(model::remote::EGameMode::PusherInfinite, Choice.Number - 1);
            engine::Log::Info("Starting endless level {0}", Choice.Number);
        }
    }
    // Comes last, so that whatever reacts to the new progress finds the game mode and level
    // already chosen.
    boot->LoadingProgress.SetValue(ELoadingProgress::GamePlay);
}

} // namespace zem::quellar::content
