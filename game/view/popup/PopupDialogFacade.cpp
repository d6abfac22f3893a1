/*
 * Runs one dialog through its pooled life. OnSpawned fills the view, makes the buttons and
 * registers the dialog; OnDespawned returns the buttons and takes the dialog out of the registry.
 * _pool doubles as the sign of being in use: it is set at spawn and nulled at return, and without
 * it Update and Dispose do nothing. The shown count goes up once per spawn and down once per
 * return, so the two calls must stay paired.
 */
#include "game/view/popup/PopupDialogFacade.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/ui/Button.hpp"
#include "game/view/popup/PopupButtonRegistry.hpp"
#include "game/view/popup/PopupDialogFacadePool.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/PopupDialogView.hpp"
#include "game/view/popup/popupconfig/PopupConfig.hpp"
#include "game/view/ui/common/UIButton.hpp"

namespace zem::quellar::view::popup {

void PopupDialogFacade::Construct(PopupDialogView& view, PopupDialogRegistry& registry,
                                  PopupButtonFacade::Factory& popupButtonFactory,
                                  PopupButtonRegistry& popupButtonRegistry,
                                  zem::core::model::PopupSystemDataModel& popupSystemDataModel) {
    _view = &view;
    _registry = &registry;
    _popupButtonFactory = &popupButtonFactory;
    _popupButtonRegistry = &popupButtonRegistry;
    _popupSystemDataModel = &popupSystemDataModel;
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
    _popupSystemDataModel->OnDialogShown();
}

void PopupDialogFacade::OnDespawned() {
    // A copy of the keys: each button leaves the registry while it is returned.
    for (const auto& key : _popupButtonRegistry->Keys()) _popupButtonRegistry->DisposeEntry(key);
    // _popupData must still hold the request here, since it is the key the dialog was added under.
    _registry->RemovePopupDialog(_popupData);
    _pool = nullptr;
    _popupSystemDataModel->OnDialogHidden();
}

void PopupDialogFacade::Update() {
    if (_pool == nullptr || _popupData == nullptr || !engine::Input::Current().BackPressed()) return;
    const auto* config = dynamic_cast<const popupconfig::PopupConfig*>(_popupData->PopupConfig.get());
    if (config == nullptr || config->BackButton() == nullptr || !IsTopmost()) return;
    // A back button that the dialog does not show is ignored here, before GetPopupButton is asked
    // for it.
    if (_popupButtonRegistry->PopupButtons().count(config->BackButton()) == 0) return;
    // Through the button itself: its click sound, the answer, then the close, as for a tap.
    if (engine::ui::Button* button = _popupButtonRegistry->GetPopupButton(config->BackButton()).View().Button)
        button->Press();
}

bool PopupDialogFacade::IsTopmost() const {
    const engine::Transform* parent = Transform().Parent();
    if (parent == nullptr) return true;
    // Goes from the last sibling to the first and lets the first active one decide, as a later
    // sibling is drawn on top. With A and B active and C inactive, in that order, C is skipped, so
    // the answer is true for B and false for A.
    for (std::size_t i = parent->ChildCount(); i-- > 0;) {
        const engine::Transform& sibling = parent->GetChild(i);
        if (sibling.GameObject().ActiveSelf()) return &sibling == &Transform();
    }
    return false;
}

void PopupDialogFacade::Dispose() {
    if (_pool != nullptr) _pool->Despawn(this);
}

} // namespace zem::quellar::view::popup
