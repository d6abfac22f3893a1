/*
 * Turns scene loads and unloads into promises, using a routine that polls the engine's operation
 * once a frame. The public calls all go through Start, which creates the promise, gives it to Run
 * and returns it to the caller. Run begins the operation a frame later, passes its progress on,
 * then rejects the promise if the operation failed or resolves it.
 */
#include "core/AsyncSceneLoader.hpp"

#include "core/RoutineRunner.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/runtime/AsyncOperation.hpp"
#include "engine/runtime/SceneManager.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace zem::core {

// The handle of 0 is a filler: Run reads the handle only for UnloadByHandle, and the name only for
// the other two operations.
engine::Promise<void> AsyncSceneLoader::LoadScene(std::string sceneName) {
    return Start(Operation::Load, std::move(sceneName), 0);
}

engine::Promise<void> AsyncSceneLoader::UnloadScene(std::string sceneName) {
    return Start(Operation::UnloadByName, std::move(sceneName), 0);
}

engine::Promise<void> AsyncSceneLoader::UnloadScene(engine::SceneHandle sceneName) {
    return Start(Operation::UnloadByHandle, {}, sceneName);
}

engine::Promise<void> AsyncSceneLoader::Start(Operation operation, std::string sceneName, engine::SceneHandle handle) {
    engine::Promise<void> promise = engine::Promise<void>::Create();
    // Built before the name is moved into the routine below; afterwards sceneName could no longer
    // be relied on for the error text.
    const std::string what = operation == Operation::UnloadByHandle ? fmt::format("scene handle {0}", handle)
                                                                    : fmt::format("scene '{0}'", sceneName);
    engine::RoutineHandle routine =
        _routineRunner.StartRoutine(Run(_sceneLoader, operation, std::move(sceneName), handle, promise));
    // An inactive runner hosts no routine (the engine logs why): say so on the promise rather
    // than leave it pending for ever.
    if (!routine && promise.IsPending()) {
        promise.Reject(engine::MakeError(fmt::format("{0} , the routine runner could not start the operation on {1}",
                                                     engine::TypeName<AsyncSceneLoader>(), what)));
    }
    return promise;
}

// Takes everything by value: the routine outlives the call and must not reach into the loader.
engine::Routine AsyncSceneLoader::Run(engine::SceneManager& scenes, Operation operation, std::string sceneName,
                                      engine::SceneHandle handle, engine::Promise<void> promise) {
    const std::string& loaderName = engine::TypeName<AsyncSceneLoader>();
    // The scene manager is not called before a later frame, which gives the caller time to attach
    // handlers to the returned promise.
    co_await engine::NextFrame{};

    engine::AsyncOperationPtr progress;
    switch (operation) {
    case Operation::Load: progress = scenes.LoadSceneAsync(sceneName); break;
    case Operation::UnloadByName: progress = scenes.UnloadSceneAsync(sceneName); break;
    case Operation::UnloadByHandle: progress = scenes.UnloadSceneAsync(handle); break;
    }

    // An operation that is already done skips the loop, so its handlers get no partial progress.
    while (!progress->IsDone()) {
        const float value = std::clamp(progress->Progress(), 0.0f, 1.0f);
        promise.ReportProgress(value);
        engine::Log::Info("{0} , Async load progress = {1}", loaderName, value);
        co_await engine::NextFrame{};
    }

    // Tested only after the loop, once the outcome is settled. The co_return below keeps a failed
    // operation from also reporting full progress and resolving.
    if (progress->Failed()) {
        const std::string what = operation == Operation::UnloadByHandle ? fmt::format("scene handle {0}", handle)
                                                                        : fmt::format("scene '{0}'", sceneName);
        const std::string message =
            fmt::format("{0} , {1} of {2} failed: {3}", loaderName, operation == Operation::Load ? "load" : "unload",
                        what, progress->ErrorText());
        engine::Log::Error(message);
        promise.Reject(engine::MakeError(message));
        co_return;
    }

    engine::Log::Info("{0} , Async load complete, completing promise", loaderName);
    // The loop may have ended on a lower value, say 0.9, so the full 1 is reported before the
    // promise resolves.
    promise.ReportProgress(1.0f);
    // Active before the promise's handlers run, so that what they make lands in the new scene.
    if (operation == Operation::Load) {
        // If no scene is found by that name, the active scene stays as it was and the promise
        // still resolves.
        if (engine::Scene* loaded = scenes.GetSceneByName(sceneName)) scenes.SetActiveScene(*loaded);
    }
    promise.Resolve();
}

} // namespace zem::core
