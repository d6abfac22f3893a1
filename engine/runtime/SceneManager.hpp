#pragma once
// Scenes by name: builders are registered up front, loading is additive and asynchronous.
//
// LoadSceneAsync(name) answers an AsyncOperation at once and works in the following frames:
//   frame 1: a new scene (context: child of the project context) is listed, not yet loaded; the
//            builder runs (it makes objects, which stay asleep, and adds installers); progress 0.5
//   frame 2: the context installs, the scene's components are injected (Construct), the objects
//            wake (Awake/OnEnable), the context initialises; the scene is loaded; progress 1, done.
// The first scene loaded becomes the active scene (the one that receives new objects);
// SetActiveScene chooses another.
// UnloadSceneAsync (by name or handle) works in the next frame: the scene stops being loaded,
// its context is disposed, its objects are destroyed (OnDisable/OnDestroy), and it is unlisted.
// An unloaded active scene passes "active" to the first scene still loaded.
#include "engine/runtime/AsyncOperation.hpp"
#include "engine/runtime/Scene.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Runtime;

class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    // Called for every scene after its context installed and before its components are injected.
    using SceneHook = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of the current runtime; throws engine::Error when there is none.
    static SceneManager& Current();

    // Registers (or replaces) the builder of a scene name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(SceneHandle handle);
    AsyncOperationPtr UnloadSceneAsync(const Scene& scene) { return UnloadSceneAsync(scene.Handle()); }

    // The scene receiving new objects: the active scene, or the holder scene while none is loaded.
    Scene& ActiveScene() const noexcept;
    // Only a loaded scene (or the holder scene) can be active; returns false otherwise.
    bool SetActiveScene(Scene& scene);

    // Listed scenes (loading and loaded, in load order), the holder scene not included.
    int SceneCount() const noexcept { return static_cast<int>(_scenes.size()); }
    // Throws std::out_of_range for a bad index.
    Scene& GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByHandle(SceneHandle handle) const;

    // The holder scene of objects that live for the whole run; its context is the project context.
    Scene& ProjectScene() const noexcept { return *_projectScene; }

    // Moves a root object (with its children) to another scene.
    void MoveGameObjectToScene(GameObject& object, Scene& scene);

    // Lets the framework take part in every scene load (see SceneHook).
    void SetAfterInstallHook(SceneHook hook) { _afterInstall = std::move(hook); }

    // Used by the runtime: advances the pending operations (once per frame), and unloads every
    // scene at shutdown.
    void ProcessOperations();
    void UnloadAllNow();
    // Destroys the holder scene's objects (at shutdown, after the project context is disposed).
    void DestroyProjectObjects();

private:
    struct Operation;

    void BuildScene(Operation& op);
    void ActivateScene(Operation& op);
    void UnloadNow(Scene& scene);
    Scene* FindListed(SceneHandle handle) const;
    Scene* FindLoaded(std::string_view name) const;
    Scene& TargetScene() const noexcept { return _buildingScene != nullptr ? *_buildingScene : ActiveScene(); }
    static void DestroyRoots(Scene& scene);

    Runtime& _runtime;
    std::unordered_map<std::string, SceneBuilder> _builders;
    std::unique_ptr<Scene> _projectScene;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<std::unique_ptr<Operation>> _operations;
    std::vector<std::unique_ptr<Operation>> _processing;
    Scene* _activeScene = nullptr;
    Scene* _buildingScene = nullptr;
    SceneHook _afterInstall;
    SceneHandle _nextHandle = 1;

    friend class GameObject;
};

} // namespace engine
