#pragma once
// PopupButtonFacadePool: the buttons of one dialog. Each item is the PopupButtonFacade of a new
// copy of the settings' PopupButtonTemplate under the dialog's ButtonsPanel, injected from the
// dialog's own context.
#include "engine/di/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/view/popup/PopupButtonFacade.hpp"
#include "game/view/popup/detail/ComponentPool.hpp"

namespace zem::quellar::view::popup {

class PopupButtonFacadePool final : public detail::ComponentPool<PopupButtonFacade> {
public:
    PopupButtonFacadePool(int initialSize, engine::di::DiContainer& dialogContainer,
                          const engine::GameObject& buttonTemplate, engine::Transform& buttonsPanel);

    PopupButtonFacade* Spawn(PopupButtonFacade::ButtonKey popupButtonData, zem::core::view::PopupDataPtr popupData);
    void Despawn(PopupButtonFacade* item) { Return(*item); }
    using ComponentPool::Despawn;
};

} // namespace zem::quellar::view::popup
