/*
 * Checks the dialog's parts and fills its container with what the facade and the buttons need. The
 * checks all come before the first binding, so a dialog with a part missing throws with nothing
 * bound. Afterwards a call to the button factory goes through the captured pool pointer to
 * PopupButtonFacadePool::Spawn.
 */
#include "game/view/popup/PopupDialogInstaller.hpp"

#include "engine/base/Error.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/runtime/GameObject.hpp"
#include "game/view/popup/PopupButtonFacadePool.hpp"
#include "game/view/popup/PopupButtonRegistry.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/PopupDialogView.hpp"

namespace zem::quellar::view::popup {

void PopupDialogInstaller::InstallBindings() {
    if (_view == nullptr || _view->ButtonsPanel == nullptr)
        throw engine::Error("PopupDialogInstaller: the dialog's PopupDialogView or its ButtonsPanel is not set");
    if (_settings == nullptr || _settings->PopupButtonTemplate == nullptr)
        throw engine::Error("PopupDialogInstaller: the project settings have no PopupButtonTemplate");
    auto* facade = GetComponent<PopupDialogFacade>();
    if (facade == nullptr) throw engine::Error("PopupDialogInstaller: the dialog has no PopupDialogFacade");

    engine::di::DiContainer& container = Container();
    container.Bind<PopupDialogView>().FromInstance(*_view);
    container.Bind<PopupDialogFacade>().FromInstance(*facade);
    container.Bind<PopupButtonRegistry>().AsSingle();
    auto pool =
        std::make_unique<PopupButtonFacadePool>(2, container, *_settings->PopupButtonTemplate, *_view->ButtonsPanel);
    // Taken before the move below leaves pool empty. The factory's lambda spawns through this raw
    // pointer and owns nothing, so the factory must not be used after the pool is gone.
    PopupButtonFacadePool* buttons = pool.get();
    container.BindInterfacesAndSelfTo<PopupButtonFacadePool>().FromInstance(std::move(pool));
    container.Bind<PopupButtonFacade::Factory>().FromInstance(std::make_unique<PopupButtonFacade::Factory>(
        [buttons](PopupButtonFacade::ButtonKey buttonData, zem::core::view::PopupDataPtr popupData) {
            return buttons->Spawn(std::move(buttonData), std::move(popupData));
        }));
}

} // namespace zem::quellar::view::popup
