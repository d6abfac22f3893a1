#pragma once
// PopupButtonFacade: one pooled button of a dialog, on a UIButton. Spawned for one button record
// of one request: shows the record's caption, stands after the buttons spawned before it, and
// when pressed answers the request with a fresh result naming the record, then closes the
// dialog. Returned to its dialog's pool, it drops its listeners and its registry entry.
#include "core/view/PopupData.hpp"
#include "engine/di/Factory.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subscription.hpp"
#include "game/view/popup/Fwd.hpp"
#include "game/view/popup/PopupButtonRegistry.hpp"
#include "game/view/ui/common/Fwd.hpp"

namespace zem::quellar::view::popup {

class PopupButtonFacade final : public engine::Component {
public:
    using ButtonKey = PopupButtonRegistry::Key;

    // Made by the dialog's button pool: Create(buttonData, popupData) spawns a button.
    class Factory : public engine::di::Factory<PopupButtonFacade*, ButtonKey, zem::core::view::PopupDataPtr> {
    public:
        using Base::Base;
    };

    void Construct(PopupButtonRegistry& registry, PopupDialogRegistry& popupDialogRegistry,
                   engine::di::SignalBus& signalBus);

    void OnSpawned(ButtonKey popupButtonData, zem::core::view::PopupDataPtr popupData, PopupButtonFacadePool* pool);
    void OnDespawned();
    // Back to the pool it came from.
    void Dispose();

    // Answers `popupData` with `popupButtonData` and closes its dialog. Throws
    // std::runtime_error("PopupMediator.OnPopupButtonClicked: Something went wrong.") when the
    // button is not one of the request's own (the request then stays open).
    void OnPopupButtonClicked(const zem::core::view::PopupDataPtr& popupData, const ButtonKey& popupButtonData);

    ui::common::UIButton& View() const { return *_view; }
    const ButtonKey& ButtonData() const noexcept { return _popupButtonData; }

private:
    ui::common::UIButton* _view = nullptr;
    PopupButtonRegistry* _registry = nullptr;
    PopupDialogRegistry* _popupDialogRegistry = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    ButtonKey _popupButtonData;
    zem::core::view::PopupDataPtr _popupData;
    PopupButtonFacadePool* _pool = nullptr;
    engine::Subscription _clickListener;
};

} // namespace zem::quellar::view::popup
