/*
 * Wires up the boot scene: it checks the authored view, routes each player-data request to the
 * Execute method of its command, then binds the view and the mediator. SetView must have been
 * called before InstallBindings runs. The mediator takes the view as a constructor reference, so
 * both go into the same container.
 */
#include "game/view/boot/BootstrapInstaller.hpp"

#include "core/MainThreadRunner.hpp"
#include "engine/base/Error.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "game/command/CreateUserDataCommand.hpp"
#include "game/command/LoadStaticDataCommand.hpp"
#include "game/command/LoadUserDataCommand.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/NotificationsManager.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/signal/CreateUserDataSignal.hpp"
#include "game/signal/LoadStaticDataSignal.hpp"
#include "game/signal/LoadUserDataSignal.hpp"
#include "game/view/boot/BootstrapMediator.hpp"
#include "game/view/boot/BootstrapView.hpp"

namespace zem::quellar::view {

void BootstrapInstaller::InstallBindings() {
    // Checked first because the pointer is dereferenced below; failing here also leaves no signal
    // declared or bound.
    if (_view == nullptr) throw engine::Error("BootstrapInstaller: the scene's BootstrapView is not set");
    engine::di::SignalBus& signals = Signals();
    // Each signal is declared before it is bound, and its command's Execute receives what is
    // fired. A new boot request needs the same pair of calls.
    signals.DeclareSignal<installer::LoadStaticDataSignal>();
    signals.BindSignal<installer::LoadStaticDataSignal>().ToMethod<command::LoadStaticDataCommand>(
        &command::LoadStaticDataCommand::Execute);
    signals.DeclareSignal<installer::LoadUserDataSignal>();
    signals.BindSignal<installer::LoadUserDataSignal>().ToMethod<command::LoadUserDataCommand>(
        &command::LoadUserDataCommand::Execute);
    signals.DeclareSignal<installer::CreateUserDataSignal>();
    signals.BindSignal<installer::CreateUserDataSignal>().ToMethod<command::CreateUserDataCommand>(
        &command::CreateUserDataCommand::Execute);

    engine::di::DiContainer& container = Container();
    // Binds the existing scene object, not a new one, so the mediator drives the view that was
    // authored.
    container.Bind<BootstrapView>().FromInstance(*_view);
    // AsSingle makes all the mediator's roles share one instance, and with it one state machine
    // and one scene queue.
    container.BindInterfacesAndSelfTo<BootstrapMediator>().AsSingle();
}

} // namespace zem::quellar::view
