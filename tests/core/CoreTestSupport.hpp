#pragma once
// Shared fixture pieces for core tests: stand-in project services, a project context with the
// framework's bindings, and a hand-made scene context holding a CoreSceneInstaller, so a
// state-machine mediator can be built and driven frame by frame.
//
//     CoreProject project;                    // runtime + CoreContextInstaller + services
//     auto scene = project.MakeScene<MyMediator>("level");
//     project.runtime.RunFrame(0.02);
#include "core/IAdsMediation.hpp"
#include "core/IAnalyticsManager.hpp"
#include "core/IAudioManager.hpp"
#include "core/IProjectSettings.hpp"
#include "core/RoutineRunner.hpp"
#include "core/installer/CoreContextInstaller.hpp"
#include "core/installer/CoreSceneInstaller.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/Installer.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"

#include <memory>
#include <string>

namespace zem::core::testing {

struct FakeSettings : IProjectSettings {
    int Marker = 7;
};
struct FakeAds : IAdsMediation {};
struct FakeAudio : IAudioManager {};
struct FakeAnalytics : IAnalyticsManager {};

// The game's part of the project context, as far as core needs it.
class TestServicesInstaller : public engine::di::Installer {
public:
    FakeSettings settings;
    FakeAds ads;
    FakeAudio audio;
    FakeAnalytics analytics;
    RoutineRunner* routineRunner = nullptr;

    void InstallBindings() override {
        auto& container = Container();
        container.Bind<IProjectSettings>().FromInstance(settings);
        container.Bind<IAdsMediation>().FromInstance(ads);
        container.Bind<IAudioManager>().FromInstance(audio);
        container.Bind<IAnalyticsManager>().FromInstance(analytics);
        auto& scenes = container.Resolve<engine::SceneManager>();
        routineRunner =
            &engine::GameObject::Create("RoutineRunner", scenes.ProjectScene()).AddComponent<RoutineRunner>();
        container.Bind<RoutineRunner>().FromInstance(*routineRunner);
    }
};

// A scene context made by hand (not through the scene manager): a CoreSceneInstaller on an
// object of the holder scene, then an installer binding the mediator.
template <typename TMediator>
class MediatorInstaller : public engine::di::Installer {
public:
    void InstallBindings() override { Container().template BindInterfacesAndSelfTo<TMediator>().AsSingle(); }
};

struct HandMadeScene {
    std::unique_ptr<engine::di::Context> context;
    installer::CoreSceneInstaller* sceneInstaller = nullptr;
    engine::GameObject* holder = nullptr;

    template <typename T>
    T& Resolve() {
        return context->Container().Resolve<T>();
    }
    ~HandMadeScene() {
        if (context) context->Dispose();
    }
};

class CoreProject {
public:
    engine::Runtime runtime;
    TestServicesInstaller* services = nullptr;

    CoreProject() {
        auto& project = runtime.ProjectContext();
        project.AddInstaller(std::make_unique<installer::CoreContextInstaller>());
        services = &project.AddInstaller(std::make_unique<TestServicesInstaller>());
        runtime.StartProject();
    }

    engine::di::SignalBus& ProjectSignals() { return runtime.ProjectContext().Signals(); }

    template <typename TMediator>
    std::unique_ptr<HandMadeScene> MakeScene(const std::string& name) {
        auto scene = std::make_unique<HandMadeScene>();
        scene->holder = &engine::GameObject::Create(name, runtime.Scenes().ProjectScene());
        scene->sceneInstaller = &scene->holder->AddComponent<installer::CoreSceneInstaller>();
        scene->context = runtime.ProjectContext().CreateScene(name);
        scene->context->AddInstaller(*scene->sceneInstaller);
        scene->context->AddInstaller(std::make_unique<MediatorInstaller<TMediator>>());
        scene->context->Start();
        return scene;
    }
};

} // namespace zem::core::testing
