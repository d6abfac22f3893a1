#pragma once
// The scene loader the scene commands work through: each operation answers a promise that
// reports progress from 0 to 1 and resolves when the engine has finished.
#include "engine/promise/Promise.hpp"
#include "engine/runtime/Scene.hpp"

#include <string>

namespace zem::core {

class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;

    virtual engine::Promise<void> LoadScene(std::string sceneName) = 0;
    virtual engine::Promise<void> UnloadScene(std::string sceneName) = 0;
    // By the engine's handle of a loaded scene.
    virtual engine::Promise<void> UnloadScene(engine::SceneHandle sceneName) = 0;
};

} // namespace zem::core
