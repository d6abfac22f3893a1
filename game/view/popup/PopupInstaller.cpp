/*
 * Wires the popup scene so that a queued request becomes a dialog. PopupMediator calls the dialog
 * factory, which forwards to PopupDialogFacadePool::Spawn, and the pool builds its dialogs as
 * sub-contexts of this scene's context.
 */
#include "game/view/popup/PopupInstaller.hpp"

#include "engine/base/Error.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/view/popup/PopupDialogFacadePool.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/PopupMediator.hpp"
#include "game/view/popup/PopupView.hpp"

namespace zem::quellar::view::popup {

void PopupInstaller::InstallBindings() {
    // The container is tested after the view in the same condition, so a null view is never
    // dereferenced.
    if (_popupView == nullptr || _popupView->PopupDialogsContainer == nullptr)
        throw engine::Error("PopupInstaller: the scene's PopupView or its PopupDialogsContainer is not set");
    if (_settings == nullptr || _settings->PopupDialogTemplate == nullptr)
        throw engine::Error("PopupInstaller: the project settings have no PopupDialogTemplate");

    engine::di::DiContainer& container = Container();
    // The pool needs the context itself, not just its container, because it creates a sub-context
    // for each dialog.
    auto& sceneContext = container.Resolve<engine::di::Context>();
    container.Bind<PopupView>().FromInstance(*_popupView);
    // One registry for the scene: dialogs add themselves to it, and a pressed button looks there
    // for a dialog still open.
    container.Bind<PopupDialogRegistry>().AsSingle();
    auto pool = std::make_unique<PopupDialogFacadePool>(1, sceneContext, *_settings->PopupDialogTemplate,
                                                        *_popupView->PopupDialogsContainer);
    // Ownership goes to the container in the next binding, so the factory below works through this
    // plain pointer and relies on the container keeping the pool alive.
    PopupDialogFacadePool* dialogs = pool.get();
    // Bound before the mediator, so its first dialogs are made before the mediator shows requests.
    container.BindInterfacesAndSelfTo<PopupDialogFacadePool>().FromInstance(std::move(pool));
    container.Bind<PopupDialogFacade::Factory>().FromInstance(std::make_unique<PopupDialogFacade::Factory>(
        [dialogs](zem::core::view::PopupDataPtr popupData) { return dialogs->Spawn(std::move(popupData)); }));
    container.BindInterfacesAndSelfTo<PopupMediator>().AsSingle();
}

} // namespace zem::quellar::view::popup
