#pragma once
// Context: one container with its installers, its signal bus and its life cycle.
//
// Kinds: the project context (created before the first scene, lives for the run), scene contexts
// (children of the project context, built when a scene loads, torn down when it unloads) and
// sub-contexts (children of any context, e.g. one per pooled popup dialog). Resolution and
// signal lookup go from a context to its parents. A context binds itself (Context), its
// container (DiContainer) and its bus (SignalBus) in its own container.
//
// Driving it (the frame loop drives only the project context; children follow their parent):
//
//     auto project = Context::CreateProject();
//     project->AddInstaller(std::make_unique<ProjectInstaller>());
//     project->Start();                         // Install(), then Initialize()
//     auto scene = project->CreateScene("gameplay");
//     scene->AddInstaller(gamePlayInstaller);   // a scene component, not owned
//     scene->Start();
//     each frame: project->Tick(); project->LateTick();
//     scene unload: scene->Dispose(); destroy the scene's objects; scene.reset();
//
// Install() runs the installers in the order added. Initialize() then makes the objects bound
// to their interfaces (BindInterfacesTo) and the NonLazy singles, in binding order, and calls
// Initialize() of the initialisables in binding order.
// Tick(): own tickables in binding order, then child contexts in creation order.
// LateTick(): own bus delivery, then own late tickables in binding order, then child contexts.
// Dispose(), the teardown order:
//   1. child contexts, most recently created first (each disposed completely);
//   2. own disposables, in reverse binding order (the reverse of initialisation);
//   3. own signal bus: every subscription and command binding made through it ends (also those
//      on parent declarations), its declarations and their undelivered signals are dropped.
// The objects the container owns are destroyed with the context object, in reverse order of
// creation, after Dispose (so views and components may still be reached while disposing).
// Exceptions from Initialize, Tick, LateTick and Dispose of a bound object are logged as
// exceptions naming the object's type, and the pass goes on. Wiring faults while installing or
// building (DiError) propagate to the caller.
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class IDisposable;
}

namespace engine::di {

class Installer;
class IInitializable;
class ITickable;
class ILateTickable;

enum class ContextKind { Project, Scene, SubContext };

enum class ContextState { Created, Installed, Initialized, Disposed };

class Context {
public:
    Context(ContextKind kind, std::string name, Context* parent = nullptr);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static std::unique_ptr<Context> CreateProject(std::string name = "ProjectContext");
    // A scene context, child of this context.
    std::unique_ptr<Context> CreateScene(std::string sceneName);
    // A sub-context, child of this context.
    std::unique_ptr<Context> CreateSubContext(std::string name);

    ContextKind Kind() const noexcept { return _kind; }
    ContextState State() const noexcept { return _state; }
    bool IsDisposed() const noexcept { return _state == ContextState::Disposed; }
    const std::string& Name() const noexcept { return _name; }
    Context* Parent() const noexcept { return _parent; }
    // Live child contexts, in creation order.
    std::vector<Context*> Children() const;

    DiContainer& Container() noexcept { return _container; }
    SignalBus& Signals() noexcept { return _bus; }

    // Installers, run by Install() in the order added. Not owned:
    template <typename T>
    T& AddInstaller(T& installer) {
        AddInstallerEntry(static_cast<Installer&>(installer), InjectorFor<T>(), static_cast<void*>(&installer));
        return installer;
    }
    // Owned by the context:
    template <typename T>
    T& AddInstaller(std::unique_ptr<T> installer) {
        T& added = AddInstaller(*installer);
        KeepInstaller(std::unique_ptr<Installer>(std::move(installer)));
        return added;
    }

    // Runs the installers, each once. DiError when called twice or after Dispose.
    void Install();
    // Builds the life-cycle objects and initialises them. Installs first when not yet installed.
    void Initialize();
    // Install() and Initialize().
    void Start();
    void Tick();
    void LateTick();
    // Signal delivery alone (no late tickables), on this context's bus then its children's, as
    // LateTick delivers; for the end of a run, when no frame comes to deliver what is queued.
    void DeliverSignals();
    // Signals queued on this context's bus and its children's and not yet delivered.
    std::size_t PendingSignals() const noexcept;
    // See the teardown order above. Idempotent.
    void Dispose();

private:
    struct InstallerEntry {
        Installer* Target;
        InjectFn Inject;
        void* Object;
    };

    void AddInstallerEntry(Installer& installer, InjectFn inject, void* object);
    void KeepInstaller(std::unique_ptr<Installer> installer);
    void AddChild(Context* child);
    void RemoveChild(Context* child) noexcept;
    void CompactChildren() noexcept;

    ContextKind _kind;
    std::string _name;
    Context* _parent;
    ContextState _state = ContextState::Created;
    // Destroyed in reverse: the bus (with its command objects) before the container's objects.
    DiContainer _container;
    SignalBus _bus;

    std::vector<InstallerEntry> _installers;
    std::vector<std::unique_ptr<Installer>> _ownedInstallers;
    std::vector<IInitializable*> _initializables;
    std::vector<ITickable*> _tickables;
    std::vector<ILateTickable*> _lateTickables;
    std::vector<engine::IDisposable*> _disposables;
    std::vector<Context*> _children; // null slots are children gone while iterating
    int _iterating = 0;
    bool _childrenDirty = false;
};

} // namespace engine::di
