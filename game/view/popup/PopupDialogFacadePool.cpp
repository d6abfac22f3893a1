/*
 * Builds dialogs that each have their own sub-context, and hands them out. MakeDialog copies the
 * template, installs and injects the copy from a new sub-context, and returns the facade resolved
 * there. Spawn then takes a dialog and starts it with its request and this pool.
 */
#include "game/view/popup/PopupDialogFacadePool.hpp"

#include "engine/base/Error.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Instantiate.hpp"
#include "game/view/popup/PopupDialogInstaller.hpp"

#include <string>

namespace zem::quellar::view::popup {

PopupDialogFacadePool::PopupDialogFacadePool(int initialSize, engine::di::Context& sceneContext,
                                             const engine::GameObject& dialogTemplate,
                                             engine::Transform& dialogsContainer)
    : ComponentPool(initialSize, [this]() -> PopupDialogFacade& { return MakeDialog(); }),
      _sceneContext(sceneContext),
      _dialogTemplate(dialogTemplate),
      _dialogsContainer(dialogsContainer) {}

// Defined here, where Context.hpp is included, because destroying the vector of unique_ptr needs
// the complete Context type.
PopupDialogFacadePool::~PopupDialogFacadePool() = default;

PopupDialogFacade* PopupDialogFacadePool::Spawn(zem::core::view::PopupDataPtr popupData) {
    PopupDialogFacade& item = Take();
    item.OnSpawned(std::move(popupData), this);
    return &item;
}

PopupDialogFacade& PopupDialogFacadePool::MakeDialog() {
    // The number of contexts kept so far makes the name distinct: PopupDialog0, then PopupDialog1.
    auto context = _sceneContext.CreateSubContext("PopupDialog" + std::to_string(_dialogContexts.size()));
    engine::di::Context& dialogContext = *context;
    // The copy's components are injected from its own context before any of them wakes.
    engine::Instantiate(_dialogTemplate, &_dialogsContainer, [&dialogContext](engine::GameObject& copy) {
        auto* installer = copy.GetComponent<PopupDialogInstaller>();
        if (installer == nullptr)
            throw engine::Error("PopupDialogFacadePool: the dialog template has no PopupDialogInstaller");
        // The order matters: Install creates the bindings that InjectHierarchy draws on, and
        // Initialize runs once the copy has been injected.
        dialogContext.AddInstaller(*installer);
        dialogContext.Install();
        engine::InjectHierarchy(copy, dialogContext.Container());
        dialogContext.Initialize();
    });
    PopupDialogFacade& facade = dialogContext.Container().Resolve<PopupDialogFacade>();
    _dialogContexts.push_back(std::move(context));
    return facade;
}

} // namespace zem::quellar::view::popup
