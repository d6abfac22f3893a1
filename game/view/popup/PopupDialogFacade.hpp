#pragma once
// PopupDialogFacade: one pooled dialog of the popup scene, with its own sub-context (its button
// pool and button registry). Spawned for one request: shows its title and message, takes one
// button per button record in list order and registers itself under the request. Returned to the
// pool when one of its buttons answers the request (there is no other way to close it), it
// returns its buttons and leaves the registry. Escape (Back) presses the configuration's back
// button, where it names one, while this is the topmost dialog shown. Counted in the project's
// DialogsShown from its spawn to its return.
#include "core/model/PopupSystemDataModel.hpp"
#include "core/view/PopupData.hpp"
#include "engine/di/Factory.hpp"
#include "engine/runtime/Component.hpp"
#include "game/view/popup/Fwd.hpp"
#include "game/view/popup/PopupButtonFacade.hpp"

namespace zem::quellar::view::popup {

class PopupDialogFacade final : public engine::Component {
public:
    // Made by the popup scene's dialog pool: Create(popupData) shows a dialog for the request.
    class Factory : public engine::di::Factory<PopupDialogFacade*, zem::core::view::PopupDataPtr> {
    public:
        using Base::Base;
    };

    void Construct(PopupDialogView& view, PopupDialogRegistry& registry, PopupButtonFacade::Factory& popupButtonFactory,
                   PopupButtonRegistry& popupButtonRegistry,
                   zem::core::model::PopupSystemDataModel& popupSystemDataModel);

    void OnSpawned(zem::core::view::PopupDataPtr popupData, PopupDialogFacadePool* pool);
    void OnDespawned();
    // Escape or Back this frame: presses the back button, as a tap on it would.
    void Update() override;
    // Back to the pool it came from.
    void Dispose();

    PopupDialogView& View() const { return *_view; }
    PopupButtonRegistry& Buttons() const { return *_popupButtonRegistry; }
    // The request shown (kept after the dialog returns to its pool, replaced at the next spawn).
    const zem::core::view::PopupDataPtr& Data() const noexcept { return _popupData; }

private:
    // Whether no dialog shown stands above this one.
    bool IsTopmost() const;

    PopupDialogView* _view = nullptr;
    PopupDialogRegistry* _registry = nullptr;
    PopupButtonFacade::Factory* _popupButtonFactory = nullptr;
    PopupButtonRegistry* _popupButtonRegistry = nullptr;
    zem::core::model::PopupSystemDataModel* _popupSystemDataModel = nullptr;
    zem::core::view::PopupDataPtr _popupData;
    PopupDialogFacadePool* _pool = nullptr;
};

} // namespace zem::quellar::view::popup
