#pragma once
// AsyncSceneLoader: runs each scene operation as a routine on the project's RoutineRunner (so
// it survives the unloading of any game scene): wait one frame, start the engine's additive
// load or unload, report its progress every frame, and when it is done report exactly 1 and
// resolve. A finished load makes the loaded scene the active one.
//
// A request the engine cannot carry out (a name that is not registered or not loaded) rejects
// the promise with an engine::Error naming the scene and the engine's reason, after an error
// line; it never resolves as if it had worked. So does an operation the routine runner cannot
// host (its object inactive).
//
// Bound as transient in the project context under ISceneLoader (CoreContextInstaller).
#include "core/ISceneLoader.hpp"
#include "engine/di/Deps.hpp"
#include "engine/di/Implements.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/Routine.hpp"

namespace zem::core {

class RoutineRunner;

class AsyncSceneLoader final : public ISceneLoader {
public:
    using Inject = engine::di::Deps<RoutineRunner, engine::SceneManager>;
    using Implements = engine::di::Implements<ISceneLoader>;

    AsyncSceneLoader(RoutineRunner& routineRunner, engine::SceneManager& sceneLoader)
        : _routineRunner(routineRunner),
          _sceneLoader(sceneLoader) {}

    engine::Promise<void> LoadScene(std::string sceneName) override;
    engine::Promise<void> UnloadScene(std::string sceneName) override;
    engine::Promise<void> UnloadScene(engine::SceneHandle sceneName) override;

private:
    enum class Operation { Load, UnloadByName, UnloadByHandle };

    engine::Promise<void> Start(Operation operation, std::string sceneName, engine::SceneHandle handle);
    static engine::Routine Run(engine::SceneManager& scenes, Operation operation, std::string sceneName,
                               engine::SceneHandle handle, engine::Promise<void> promise);

    RoutineRunner& _routineRunner;
    engine::SceneManager& _sceneLoader;
};

} // namespace zem::core
