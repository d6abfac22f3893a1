#include "game/view/popup/PopupDialogFacade.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Ref.hpp"
#include "game/view/popup/PopupButtonRegistry.hpp"
#include "game/view/popup/PopupDialogFacadePool.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/PopupDialogView.hpp"

namespace zem::quellar::view::popup {

void PopupDialogFacade::Construct(PopupDialogView& view, PopupDialogRegistry& registry,
                                  PopupButtonFacade::Factory& popupButtonFactory,
                                  PopupButtonRegistry& popupButtonRegistry) {
    _view = &view;
    _registry = &registry;
    _popupButtonFactory = &popupButtonFactory;
    _popupButtonRegistry = &popupButtonRegistry;
}

void PopupDialogFacade::OnSpawned(zem::core::view::PopupDataPtr popupData, PopupDialogFacadePool* pool) {
    _popupData = std::move(popupData);
    _pool = pool;
    Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The newest dialog stands last among its siblings, so it is drawn over those already shown.
    Transform().SetAsLastSibling();
    _view->SetData(*_popupData);
    for (const auto& button : _popupData->PopupConfig->ButtonData()) _popupButtonFactory->Create(button, _popupData);
    _registry->AddPopupDialog(_popupData, *this);
    // A request answered without a button of this dialog (its asker took the answer back, as a
    // second Escape does) closes the dialog too. A button's answer closes it here as well.
    std::weak_ptr<zem::core::view::PopupData> shown = _popupData;
    engine::Ref<PopupDialogFacade> self(this);
    _popupData->OnPopupComplete.Then([self, shown](const zem::core::view::PopupResultPtr&) {
        PopupDialogFacade* dialog = self.Get();
        const auto data = shown.lock();
        if (dialog != nullptr && data != nullptr && dialog->_pool != nullptr && dialog->_popupData == data)
            dialog->Dispose();
    });
}

void PopupDialogFacade::OnDespawned() {
    // A copy of the keys: each button leaves the registry while it is returned.
    for (const auto& key : _popupButtonRegistry->Keys()) _popupButtonRegistry->DisposeEntry(key);
    _registry->RemovePopupDialog(_popupData);
    _pool = nullptr;
}

void PopupDialogFacade::Dispose() {
    if (_pool != nullptr) _pool->Despawn(this);
}

} // namespace zem::quellar::view::popup
