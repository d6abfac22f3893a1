/*
 * Puts the shared settings record and the save signalling into the dependency container. The
 * record handed to the constructor becomes reachable under two types that lead to one object, and
 * the signal bus then routes save requests to a command. The record, its framework role and the
 * save status are each bound just where no binding exists yet, so an earlier binding wins.
 */
#include "game/installer/ProjectSettingsInstaller.hpp"

#include "core/IProjectSettings.hpp"
#include "engine/base/Error.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"
#include "game/command/SaveUserDataCommand.hpp"
#include "game/command/UserDataSaveRetry.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/AppReviewSignal.hpp"
#include "game/signal/SaveUserDataSignal.hpp"

#include <stdexcept>

namespace zem::quellar::installer {

ProjectSettingsInstaller::ProjectSettingsInstaller(
    std::shared_ptr<installer::ProjectContextInstaller::Settings> settings)
    : ProjectContextInstaller(std::move(settings)) {
    // Tests the member, because the parameter has been moved from and is null by now. A null
    // record fails here instead of at the dereference in InstallBindings.
    if (!ProjectContextInstaller) throw std::invalid_argument("settings: the project settings record is null");
}

void ProjectSettingsInstaller::InstallBindings() {
    engine::di::DiContainer& container = Container();
    using SettingsRecord = installer::ProjectContextInstaller::Settings;
    if (!container.HasBinding<SettingsRecord>())
        container.Bind<SettingsRecord>().FromInstance(*ProjectContextInstaller);
    // The framework's state machines take the record through its own role.
    if (!container.HasBinding<zem::core::IProjectSettings>()) {
        // Resolves through the container instead of capturing the member, so both types give the
        // same record even when SettingsRecord had been bound earlier.
        container.Bind<zem::core::IProjectSettings>().FromMethod(
            [](engine::di::DiContainer& c) -> zem::core::IProjectSettings& { return c.Resolve<SettingsRecord>(); });
    }
    engine::di::SignalBus& signals = Signals();
    signals.DeclareSignal<AppReviewSignal>();
    signals.DeclareSignal<SaveUserDataSignal>();
    signals.BindSignal<SaveUserDataSignal>().ToMethod<command::SaveUserDataCommand>(
        &command::SaveUserDataCommand::Execute);
    if (!container.HasBinding<model::SaveStatusModel>()) container.Bind<model::SaveStatusModel>().AsSingle();
    container.BindInterfacesAndSelfTo<command::UserDataSaveRetry>().AsSingle().NonLazy();
}

} // namespace zem::quellar::installer
