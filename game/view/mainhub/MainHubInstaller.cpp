/*
 * Fills the menu scene's container with its model, view and mediator, and with the pause on focus
 * loss, once it has checked that the authored view is set.
 */
#include "game/view/mainhub/MainHubInstaller.hpp"

#include "engine/base/Error.hpp"
#include "engine/device/Device.hpp"
#include "engine/di/DiContainer.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/model/scene/MainHubModel.hpp"
#include "game/view/gameplay/PauseOnFocusLoss.hpp"
#include "game/view/mainhub/MainHubMediator.hpp"
#include "game/view/mainhub/MainHubView.hpp"

namespace zem::quellar::view {

void MainHubInstaller::InstallBindings() {
    // Checked before the first Bind: the view is dereferenced below, and a throw here leaves no
    // half-made set of bindings.
    if (MainHubView == nullptr) throw engine::Error("MainHubInstaller: the scene's MainHubView is not set");
    engine::di::DiContainer& container = Container();
    container.Bind<model::scene::MainHubModel>().AsSingle();
    // The view already exists in the scene, so the container hands out that object and does not
    // build one.
    container.Bind<view::MainHubView>().FromInstance(*MainHubView);
    container.BindInterfacesAndSelfTo<MainHubMediator>().AsSingle();
    // The menu's music falls silent while the window is in the background, as play does.
    container.BindInterfacesAndSelfTo<PauseOnFocusLoss>().AsSingle();
}

} // namespace zem::quellar::view
