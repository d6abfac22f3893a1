/*
 * Connects the framework's signals to their commands and registers the objects those commands
 * depend on. A scene or popup request goes from the signal bus to the Execute of the bound
 * command, which works through the scene loader or the popup model. The bindings are recorded
 * here, while the runner's factory is called later by the container.
 */
#include "core/installer/CoreContextInstaller.hpp"

#include "core/AsyncSceneLoader.hpp"
#include "core/ISceneLoader.hpp"
#include "core/MainThreadRunner.hpp"
#include "core/PromiseLoader.hpp"
#include "core/RoutineRunner.hpp"
#include "core/command/LoadSceneCommand.hpp"
#include "core/command/LoadUnloadScenesCommand.hpp"
#include "core/command/OpenPopupCommand.hpp"
#include "core/command/UnloadAllScenesExceptCommand.hpp"
#include "core/command/UnloadSceneCommand.hpp"
#include "core/installer/LoadSceneSignal.hpp"
#include "core/installer/LoadUnloadScenesSignal.hpp"
#include "core/installer/RequestStateChangeSignal.hpp"
#include "core/installer/UnloadAllScenesExceptSignal.hpp"
#include "core/installer/UnloadSceneSignal.hpp"
#include "core/model/PopupSystemDataModel.hpp"
#include "core/view/OpenPopupSignal.hpp"
#include "engine/device/IHttpClient.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/SceneManager.hpp"

namespace zem::core::installer {

void CoreContextInstaller::InstallBindings() {
    engine::di::DiContainer& container = Container();
    // Every context owns its signal bus and binds it (engine::di::Context): nothing to install.
    engine::di::SignalBus& signals = Signals();

    // Made at initialisation rather than on first use, so that MainThreadRunner::Instance() is
    // there for code that reaches it without injection.
    container.Bind<MainThreadRunner>()
        .FromMethod([](engine::di::DiContainer& c) -> MainThreadRunner& {
            // The factory captures nothing and uses the container passed to it, so it does not
            // depend on locals of InstallBindings, which has returned by the time it runs.
            engine::SceneManager& scenes = c.Resolve<engine::SceneManager>();
            // The project scene is named explicitly, so the runner's lifetime does not hang on
            // whichever scene is active at that moment.
            engine::GameObject& holder = engine::GameObject::Create("MainThreadRunner", scenes.ProjectScene());
            MainThreadRunner& runner = holder.AddComponent<MainThreadRunner>();
            // AddComponent takes no dependencies, so they are injected as a separate step before
            // anyone receives the runner.
            c.Inject(runner);
            return runner;
        })
        .AsSingle()
        .NonLazy();

    // Each signal is declared as well as bound: a strict fire fails when no reachable context
    // declares it.
    signals.DeclareSignal<LoadSceneSignal>();
    signals.BindSignal<LoadSceneSignal>().ToMethod<command::LoadSceneCommand>(&command::LoadSceneCommand::Execute);
    signals.DeclareSignal<LoadUnloadScenesSignal>();
    signals.BindSignal<LoadUnloadScenesSignal>().ToMethod<command::LoadUnloadScenesCommand>(
        &command::LoadUnloadScenesCommand::Execute);
    signals.DeclareSignal<UnloadSceneSignal>();
    signals.BindSignal<UnloadSceneSignal>().ToMethod<command::UnloadSceneCommand>(
        &command::UnloadSceneCommand::Execute);
    signals.DeclareSignal<UnloadAllScenesExceptSignal>();
    signals.BindSignal<UnloadAllScenesExceptSignal>().ToMethod<command::UnloadAllScenesExceptCommand>(
        &command::UnloadAllScenesExceptCommand::Execute);
    signals.DeclareSignal<view::OpenPopupSignal>();
    signals.BindSignal<view::OpenPopupSignal>().ToMethod<command::OpenPopupCommand>(
        &command::OpenPopupCommand::Execute);
    // Declared without a command, since the state-machine mediators subscribe to it themselves.
    signals.DeclareSignal<RequestStateChangeSignal>();

    // Every request gets a new loader.
    container.Bind<PromiseLoader>().AsTransient();
    // Bound by interface because the scene commands ask for ISceneLoader, not for this class.
    container.BindInterfacesTo<AsyncSceneLoader>().AsTransient();
    // Must stay single: OpenPopupCommand appends to its queue and the popup mediator reads from
    // it, so separate instances would lose requests.
    container.Bind<model::PopupSystemDataModel>().AsSingle();
}

} // namespace zem::core::installer
