/*
 * Makes a dialog's buttons from the template and hands them out: the base pool gets a lambda that
 * builds one item, and Spawn takes an item and gives it the record, the request and this pool, so
 * that the button knows where to return.
 */
#include "game/view/popup/PopupButtonFacadePool.hpp"

#include "engine/base/Error.hpp"
#include "engine/runtime/InjectedInstantiate.hpp"

namespace zem::quellar::view::popup {

PopupButtonFacadePool::PopupButtonFacadePool(int initialSize, engine::di::DiContainer& dialogContainer,
                                             const engine::GameObject& buttonTemplate, engine::Transform& buttonsPanel)
    : ComponentPool(initialSize, [&dialogContainer, &buttonTemplate, &buttonsPanel]() -> PopupButtonFacade& {
          // The lambda captures the container, the template and the panel by reference, so all
          // three must outlive its use.
          engine::GameObject& copy = engine::InstantiateInjected(buttonTemplate, dialogContainer, &buttonsPanel);
          auto* facade = copy.GetComponent<PopupButtonFacade>();
          if (facade == nullptr)
              throw engine::Error("PopupButtonFacadePool: the button template has no PopupButtonFacade");
          return *facade;
      }) {}

PopupButtonFacade* PopupButtonFacadePool::Spawn(PopupButtonFacade::ButtonKey popupButtonData,
                                                zem::core::view::PopupDataPtr popupData) {
    PopupButtonFacade& item = Take();
    item.OnSpawned(std::move(popupButtonData), std::move(popupData), this);
    return &item;
}

} // namespace zem::quellar::view::popup
