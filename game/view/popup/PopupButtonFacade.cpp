/*
 * Ties a pooled button to one choice of a popup. Construct must run first, as it finds the view
 * and keeps the registries; OnSpawned then binds the data, the click and the registry entry, and
 * OnDespawned undoes the last two. A click answers the popup's promise with the chosen button and
 * then disposes the dialog.
 */
#include "game/view/popup/PopupButtonFacade.hpp"

#include "core/view/IPopupConfig.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "game/view/popup/PopupButtonFacadePool.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/popupconfig/PopupConfig.hpp"
#include "game/view/ui/common/UIButton.hpp"

#include <algorithm>
#include <stdexcept>

namespace zem::quellar::view::popup {

void PopupButtonFacade::Construct(PopupButtonRegistry& registry, PopupDialogRegistry& popupDialogRegistry,
                                  engine::di::SignalBus& signalBus) {
    _view = GetComponent<ui::common::UIButton>();
    // The other methods use _view without a check, so a missing UIButton stops here.
    if (_view == nullptr) throw engine::Error("PopupButtonFacade: its object has no UIButton");
    _registry = &registry;
    _popupDialogRegistry = &popupDialogRegistry;
    _signalBus = &signalBus;
}

void PopupButtonFacade::OnSpawned(ButtonKey popupButtonData, zem::core::view::PopupDataPtr popupData,
                                  PopupButtonFacadePool* pool) {
    _popupButtonData = std::move(popupButtonData);
    _popupData = std::move(popupData);
    _pool = pool;
    _view->SetData(_popupButtonData);
    _view->SetLabel(_popupButtonData->Text());
    // Pooled buttons come back in any order; the last spawned stands last.
    Transform().SetAsLastSibling();
    _clickListener = _view->AddListener([this](ui::common::UIButton&) {
        // A click must not take the pointer's other events down with it.
        try {
            OnPopupButtonClicked(_popupData, _popupButtonData);
        } catch (...) {
            engine::Log::Exception(engine::MakeError(std::current_exception())->FullText());
        }
    });
    _registry->AddPopupButton(_popupButtonData, *this);
}

// The popup data and key are kept until the next spawn, so the references a running click handler
// holds stay valid even if the button is despawned meanwhile.
void PopupButtonFacade::OnDespawned() {
    _view->RemoveAllListeners();
    _clickListener = {};
    // Must be the same key that OnSpawned registered.
    _registry->RemovePopupButton(_popupButtonData);
    _pool = nullptr;
}

void PopupButtonFacade::Dispose() {
    // OnDespawned clears _pool, so disposing a button already back in its pool does nothing.
    if (_pool != nullptr) _pool->Despawn(this);
}

void PopupButtonFacade::OnPopupButtonClicked(const zem::core::view::PopupDataPtr& popupData,
                                             const ButtonKey& popupButtonData) {
    const auto& buttons = popupData->PopupConfig->ButtonData();
    // A button that is not in the config's list throws before the promise is touched; the click
    // listener logs it and the dialog stays.
    if (std::find(buttons.begin(), buttons.end(), popupButtonData) == buttons.end())
        throw std::runtime_error("PopupMediator.OnPopupButtonClicked: Something went wrong.");
    // A reference cast: a config of another type throws std::bad_cast, also before any answer is
    // given.
    auto& config = dynamic_cast<popupconfig::PopupConfig&>(*popupData->PopupConfig);
    std::shared_ptr<zem::core::view::IPopupResult> result = config.GetPopupResult();
    // Set before Resolve, so the caller's handlers can read the choice.
    result->SetSelectedButton(popupButtonData);
    // The caller's handlers run here, while the dialog is still shown.
    popupData->OnPopupComplete.Resolve(result);
    _popupDialogRegistry->GetPopupDialog(popupData).Dispose();
}

} // namespace zem::quellar::view::popup
