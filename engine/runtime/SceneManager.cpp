/*
 * Carries scene loads and unloads from request to result as queued operations that the runtime
 * advances once per frame. A request only appends an operation and hands back its shared progress
 * object; ProcessOperations later takes the whole queue and does the work, a load in two passes
 * (build, then activate) and an unload in one. Scenes are owned by the list in load order, while
 * the active scene and the scene being built are plain pointers into it. Failed loads, unloads and
 * shutdown all go through UnloadNow, which clears those pointers before the scene is freed.
 */
#include "engine/runtime/SceneManager.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Instantiate.hpp"
#include "engine/runtime/Runtime.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

// One queued request. An unload by handle leaves Name empty, and that is how ProcessOperations
// tells it from an unload by name.
struct SceneManager::Operation {
    enum class Kind { Load, Unload };
    Kind What;
    std::string Name;
    SceneHandle Handle = 0;
    AsyncOperationPtr Progress;
    Scene* Target = nullptr; // a load's scene once built
    // 0 while the scene has yet to be built, 1 once it is built and waits for activation in a
    // later pass.
    int Stage = 0;
};

// The holder scene takes handle 0 and borrows the project context, so that context must exist
// before this runs. Listed scenes count from 1 and never share its handle; it is kept out of the
// list, so lookups and UnloadAllNow pass it by.
SceneManager::SceneManager(Runtime& runtime) : _runtime(runtime) {
    _projectScene.reset(new Scene(runtime, "DontDestroyOnLoad", 0, &runtime.ProjectContext(), nullptr, true));
    _projectScene->_loaded = true;
}

// Defined here because destroying the operation queues needs the complete Operation type, which
// the header only declares.
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) throw Error("SceneManager: no engine::Runtime is running");
    return runtime->Scenes();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    if (!builder) throw Error(fmt::format("SceneManager.RegisterScene: the scene '{0}' needs a builder", name));
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return _builders.find(std::string(name)) != _builders.end();
}

// The name is not checked here: an unregistered one fails through the progress object when the
// operation is processed. Loading one name twice gives two scenes with different handles.
AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_unique<Operation>();
    op->What = Operation::Kind::Load;
    op->Name = name;
    op->Progress = std::make_shared<AsyncOperation>();
    AsyncOperationPtr progress = op->Progress;
    _operations.push_back(std::move(op));
    return progress;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_unique<Operation>();
    op->What = Operation::Kind::Unload;
    op->Name = name;
    op->Progress = std::make_shared<AsyncOperation>();
    AsyncOperationPtr progress = op->Progress;
    _operations.push_back(std::move(op));
    return progress;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(SceneHandle handle) {
    auto op = std::make_unique<Operation>();
    op->What = Operation::Kind::Unload;
    op->Handle = handle;
    op->Progress = std::make_shared<AsyncOperation>();
    AsyncOperationPtr progress = op->Progress;
    _operations.push_back(std::move(op));
    return progress;
}

Scene& SceneManager::ActiveScene() const noexcept {
    return _activeScene != nullptr ? *_activeScene : *_projectScene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (&scene == _projectScene.get()) {
        // The holder scene is stored as null, the same as having no active scene, so after this
        // choice the next scene to finish loading becomes active.
        _activeScene = nullptr;
        return true;
    }
    if (FindListed(scene.Handle()) == nullptr || !scene.IsLoaded()) {
        Log::Error("SceneManager.SetActiveScene: the scene '{0}' is not loaded", scene.Name());
        return false;
    }
    _activeScene = &scene;
    return true;
}

Scene& SceneManager::GetSceneAt(int index) const {
    // Tested before the cast, since a negative index would turn into a huge unsigned one. With 2
    // scenes, 0 and 1 pass while -1 and 2 throw.
    if (index < 0 || index >= SceneCount())
        throw std::out_of_range(fmt::format("SceneManager.GetSceneAt: index {0} of {1} scenes", index, SceneCount()));
    return *_scenes[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(SceneHandle handle) const {
    return FindListed(handle);
}

Scene* SceneManager::FindListed(SceneHandle handle) const {
    for (const auto& scene : _scenes)
        if (scene->Handle() == handle) return scene.get();
    return nullptr;
}

// Unlike GetSceneByName, skips scenes still loading, so with two of the same name the first loaded
// one is found.
Scene* SceneManager::FindLoaded(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->IsLoaded() && scene->Name() == name) return scene.get();
    return nullptr;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object._parent != nullptr) {
        Log::Error("SceneManager.MoveGameObjectToScene: '{0}' is not a root object", object.Name());
        return;
    }
    if (object._scene == &scene || object._destroying) return;
    // The scene's root list owns its objects, so ownership leaves the old owner before it enters
    // the new list. The active state is refreshed last, once the whole hierarchy points at its new
    // scene.
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    scene._roots.push_back(std::move(owned));
    object.SetSceneRecursive(&scene);
    object.RefreshActive();
}

void SceneManager::ProcessOperations() {
    if (_operations.empty()) return;
    // Requests made while these run wait for the next frame.
    _processing.swap(_operations);
    for (auto& op : _processing) {
        if (op->What == Operation::Kind::Load) {
            if (op->Stage == 0)
                BuildScene(*op);
            else
                ActivateScene(*op);
            if (!op->Progress->IsDone()) _operations.push_back(std::move(op));
            continue;
        }
        // A scene still loading does not match. If a load and an unload of 'A' are queued in that
        // order in one frame, the load builds 'A', then the unload fails because 'A' is not loaded
        // yet, and 'A' activates in the next pass.
        Scene* scene = op->Name.empty() ? FindListed(op->Handle) : FindLoaded(op->Name);
        if (scene == nullptr || !scene->IsLoaded()) {
            const std::string what =
                op->Name.empty() ? fmt::format("with handle {0}", op->Handle) : fmt::format("'{0}'", op->Name);
            Log::Error("SceneManager.UnloadSceneAsync: no loaded scene {0}", what);
            op->Progress->Fail(fmt::format("no loaded scene {0}", what));
            continue;
        }
        UnloadNow(*scene);
        op->Progress->Complete();
    }
    _processing.clear();
}

void SceneManager::BuildScene(Operation& op) {
    auto builder = _builders.find(op.Name);
    if (builder == _builders.end()) {
        Log::Error("SceneManager.LoadSceneAsync: the scene '{0}' is not registered", op.Name);
        op.Progress->Fail(fmt::format("the scene '{0}' is not registered", op.Name));
        return;
    }
    std::unique_ptr<di::Context> context = _runtime.ProjectContext().CreateScene(op.Name);
    std::unique_ptr<Scene> owned(new Scene(_runtime, op.Name, _nextHandle++, nullptr, std::move(context), false));
    Scene& scene = *owned;
    _scenes.push_back(std::move(owned));
    op.Target = &scene;
    Scene* previous = _buildingScene;
    // While this is set, TargetScene answers the scene being built instead of the active one. The
    // earlier value is put back on both the normal and the failing path.
    _buildingScene = &scene;
    try {
        builder->second(scene);
    } catch (...) {
        _buildingScene = previous;
        const ErrorPtr error = MakeError(std::current_exception());
        Log::Exception("Loading the scene '{0}' failed while building it: {1}", op.Name, error->FullText());
        UnloadNow(scene);
        op.Progress->Fail(error->FullText());
        return;
    }
    _buildingScene = previous;
    op.Stage = 1;
    op.Progress->SetProgress(0.5f);
}

void SceneManager::ActivateScene(Operation& op) {
    if (op.Target == nullptr) {
        op.Progress->Fail(fmt::format("the scene '{0}' was unloaded while loading", op.Name));
        return;
    }
    Scene& scene = *op.Target;
    try {
        di::Context& context = scene.Context();
        context.Install();
        if (_afterInstall) _afterInstall(scene);
        // Loops by index and reads the size again each turn, because injected or waking components
        // may add roots and a growing vector would invalidate iterators.
        for (std::size_t i = 0; i < scene._roots.size(); ++i) InjectHierarchy(*scene._roots[i], context.Container());
        // Set only after every root is injected, so that no object wakes before its dependencies
        // have arrived.
        scene._activated = true;
        for (std::size_t i = 0; i < scene._roots.size(); ++i) scene._roots[i]->RefreshActive();
        context.Initialize();
    } catch (...) {
        const ErrorPtr error = MakeError(std::current_exception());
        Log::Exception("Loading the scene '{0}' failed: {1}", op.Name, error->FullText());
        UnloadNow(scene);
        op.Progress->Fail(error->FullText());
        return;
    }
    scene._loaded = true;
    // Only fills an empty slot: loading A and then B leaves A active.
    if (_activeScene == nullptr) _activeScene = &scene;
    op.Progress->Complete();
}

void SceneManager::DestroyRoots(Scene& scene) {
    // Objects made while tearing down (by OnDestroy, say) go with the scene too.
    while (!scene._roots.empty()) scene._roots.front()->DestroyNow();
}

void SceneManager::UnloadNow(Scene& scene) {
    // Cleared first, so code run by the teardown already sees the scene as not loaded and
    // SetActiveScene refuses it.
    scene._loaded = false;
    if (_activeScene == &scene) {
        _activeScene = nullptr;
        for (const auto& other : _scenes)
            if (other.get() != &scene && other->IsLoaded()) {
                _activeScene = other.get();
                break;
            }
    }
    // A failing dispose is logged and the teardown goes on, so the objects are still destroyed and
    // the scene still unlisted.
    try {
        scene.Context().Dispose();
    } catch (...) {
        const ErrorPtr error = MakeError(std::current_exception());
        Log::Exception("Unloading the scene '{0}': disposing its context failed: {1}", scene.Name(), error->FullText());
    }
    Scene* previous = _buildingScene;
    // Keeps objects made during the teardown from landing in a scene that is in the middle of
    // being built.
    _buildingScene = nullptr;
    DestroyRoots(scene);
    _buildingScene = previous;
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&scene](const auto& p) { return p.get() == &scene; });
    if (it == _scenes.end()) return;
    // Taken out of the list but kept alive, since the loop below still compares its address and
    // reads its name.
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    // Pending operations for this scene lose their target.
    for (auto& op : _operations)
        if (op->Target == &scene) {
            // ActivateScene checks for this null, so it never touches the freed scene.
            op->Target = nullptr;
            op->Progress->Fail(fmt::format("the scene '{0}' was unloaded while loading", scene.Name()));
        }
    owned.reset();
}

// Pending operations are dropped without completing or failing their progress. Scenes then go in
// reverse load order: A, B, C unload as C, B, A.
void SceneManager::UnloadAllNow() {
    _operations.clear();
    while (!_scenes.empty()) UnloadNow(*_scenes.back());
}

void SceneManager::DestroyProjectObjects() {
    DestroyRoots(*_projectScene);
}

} // namespace engine
