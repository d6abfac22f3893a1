// The four scene commands: each turns its signal into scene-loader operations and settles the
// signal's OnComplete with their outcome.
#include "core/ISceneLoader.hpp"
#include "core/command/LoadSceneCommand.hpp"
#include "core/command/LoadUnloadScenesCommand.hpp"
#include "core/command/UnloadAllScenesExceptCommand.hpp"
#include "core/command/UnloadSceneCommand.hpp"
#include "core/command/detail/SceneOperationChain.hpp"
#include "core/installer/LoadSceneSignal.hpp"
#include "core/installer/LoadUnloadScenesSignal.hpp"
#include "core/installer/UnloadAllScenesExceptSignal.hpp"
#include "core/installer/UnloadSceneSignal.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zem::core::command {

namespace {

// Settles `target` as `source` settles. GCC 12 at -O2 and above reports a false
// -Wmaybe-uninitialized inside the promise's Done node (its handlers are moved out of a
// std::optional) for handlers that hold just one promise; the handlers here are fully built.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Passes one promise's outcome on to another. Each handler holds its own copy of the target
// handle, so the target can still be settled after Execute has returned and the signal is gone.
void Forward(const engine::Promise<void>& source, engine::Promise<void> target) {
    source.Done([target] { target.Resolve(); }, [target](const engine::ErrorPtr& error) { target.Reject(error); });
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Runs the operations and settles onComplete with the result. Command only supplies the name used
// in the log lines. With an empty failurePrefix a failure is not logged here and shows only as the
// rejection.
template <typename Command>
void CompleteChain(std::vector<detail::SceneOperation> operations, engine::Promise<void> onComplete,
                   const std::string& failurePrefix = {}) {
    // The completion handler below captures this by reference, so the string must live at least as
    // long as the chain, not just this call.
    const std::string& commandName = engine::TypeName<Command>();
    // The first operation already starts inside this call, before the handlers below are attached.
    std::optional<engine::Promise<void>> chain = detail::RunSequentially(std::move(operations));
    // With no operations there is no promise that could settle onComplete later, so it has to be
    // resolved here or the caller would wait forever.
    if (!chain) {
        engine::Log::Info("{0} , no scenes loaded/unloaded!", commandName);
        onComplete.Resolve();
        return;
    }
    chain->Done(
        [onComplete, &commandName] {
            engine::Log::Info("{0} , scene loading/unloading completed!", commandName);
            onComplete.Resolve();
        },
        [onComplete, failurePrefix](const engine::ErrorPtr& error) {
            if (!failurePrefix.empty()) engine::Log::Error("{0}{1}", failurePrefix, error->FullText());
            onComplete.Reject(error);
        });
}

} // namespace

void LoadSceneCommand::Execute(installer::LoadSceneSignal& loadParams) {
    Forward(_sceneLoader.LoadScene(loadParams.Scene), loadParams.OnComplete());
}

void UnloadSceneCommand::Execute(installer::UnloadSceneSignal& loadParams) {
    Forward(_sceneLoader.UnloadScene(loadParams.Scene), loadParams.OnComplete());
}

void LoadUnloadScenesCommand::Execute(installer::LoadUnloadScenesSignal& loadUnloadParams) {
    // The operations capture this pointer instead of the command, so a queued step needs only the
    // loader to stay alive.
    ISceneLoader* loader = &_sceneLoader;
    std::vector<detail::SceneOperation> operations;
    operations.reserve(loadUnloadParams.LoadScenes.size() + loadUnloadParams.UnloadScenes.size());
    // Names are copied into the operations because all but the first run later, possibly after the
    // signal is gone. Loading {A, B} and unloading {C} runs A, B, C; if B rejects, C stays loaded.
    for (const std::string& name : loadUnloadParams.LoadScenes)
        operations.emplace_back([loader, name] { return loader->LoadScene(name); });
    for (const std::string& name : loadUnloadParams.UnloadScenes)
        operations.emplace_back([loader, name] { return loader->UnloadScene(name); });
    CompleteChain<LoadUnloadScenesCommand>(std::move(operations), loadUnloadParams.OnComplete);
}

void UnloadAllScenesExceptCommand::Execute(installer::UnloadAllScenesExceptSignal& loadParams) {
    engine::SceneManager& scenes = engine::SceneManager::Current();
    // Done before any unload starts, so that the active scene is not one about to go. If no scene
    // has this name, the active scene is left alone and the loop below queues every loaded scene.
    if (engine::Scene* kept = scenes.GetSceneByName(loadParams.Scene)) scenes.SetActiveScene(*kept);

    ISceneLoader* loader = &_sceneLoader;
    std::vector<detail::SceneOperation> operations;
    const int count = scenes.SceneCount();
    // This loop only collects names; unloading begins in CompleteChain, so the scene indices
    // cannot shift while they are being walked. With a, b and c loaded and b kept, it queues a,
    // then c.
    for (int i = 0; i < count; ++i) {
        engine::Scene& scene = scenes.GetSceneAt(i);
        if (scene.IsLoaded() && scene.Name() != loadParams.Scene)
            operations.emplace_back([loader, name = scene.Name()] { return loader->UnloadScene(name); });
    }
    CompleteChain<UnloadAllScenesExceptCommand>(std::move(operations), loadParams.OnComplete(),
                                                "UnloadAllScenesExceptCommand.Execute: ");
}

} // namespace zem::core::command
