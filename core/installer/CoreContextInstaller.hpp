#pragma once
// CoreContextInstaller: the framework's bindings in the project context. The game's project
// installer derives from it and calls CoreContextInstaller::InstallBindings() first. It binds
// the MainThreadRunner (a component on a new object of the project's holder scene, made when
// the context initialises), declares the scene and popup signals with their commands and
// RequestStateChangeSignal, and binds the promise loader, the scene loader (transient, as
// ISceneLoader) and PopupSystemDataModel.
//
// The project context must also provide a RoutineRunner (see RoutineRunner.hpp) and the four
// service roles the state-machine mediators take (IProjectSettings, IAdsMediation,
// IAudioManager, IAnalyticsManager); those belong to the game.
#include "engine/di/Installer.hpp"

namespace zem::core::installer {

class CoreContextInstaller : public engine::di::Installer {
public:
    void InstallBindings() override;
};

} // namespace zem::core::installer
