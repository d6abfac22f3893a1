#pragma once
// A loaded (or loading) scene: a name, a handle unique for the run, its root objects and its
// context, a child of the project context. The project's holder scene ("DontDestroyOnLoad")
// uses the project context itself and lives for the whole run.
#include "engine/di/Fwd.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
class SceneManager;

using SceneHandle = std::int32_t;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const noexcept { return _name; }
    SceneHandle Handle() const noexcept { return _handle; }
    // Fully loaded: built, installed, injected and initialised, and not being unloaded.
    bool IsLoaded() const noexcept { return _loaded; }
    bool IsProjectScene() const noexcept { return _isProjectScene; }

    std::size_t RootCount() const noexcept { return _roots.size(); }
    GameObject& GetRoot(std::size_t index) const { return *_roots.at(index); }
    std::vector<GameObject*> GetRootGameObjects() const;

    // The scene's context (for the holder scene: the project context).
    di::Context& Context() const noexcept { return *_context; }

    engine::Runtime& Runtime() const noexcept { return *_runtime; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Runtime;

    Scene(engine::Runtime& runtime, std::string name, SceneHandle handle, di::Context* context,
          std::unique_ptr<di::Context> ownedContext, bool isProjectScene);

    engine::Runtime* _runtime;
    std::string _name;
    SceneHandle _handle;
    di::Context* _context;
    std::unique_ptr<di::Context> _ownedContext;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _isProjectScene;
    bool _loaded = false;
    // Objects of a scene that is still being built stay asleep (no Awake) until it activates.
    bool _activated = false;
};

} // namespace engine
