#pragma once
// PopupDialogFacadePool: the dialogs of the popup scene. Each item is a new copy of the settings'
// PopupDialogTemplate under PopupView.PopupDialogsContainer, built as a new sub-context of the
// popup scene's context (installed by the copy's PopupDialogInstaller), whose PopupDialogFacade
// is resolved from that sub-context. The pool keeps the sub-contexts for the life of the scene.
#include "engine/di/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"
#include "game/view/popup/detail/ComponentPool.hpp"

#include <memory>
#include <vector>

namespace zem::quellar::view::popup {

class PopupDialogFacadePool final : public detail::ComponentPool<PopupDialogFacade> {
public:
    PopupDialogFacadePool(int initialSize, engine::di::Context& sceneContext, const engine::GameObject& dialogTemplate,
                          engine::Transform& dialogsContainer);
    ~PopupDialogFacadePool() override;

    PopupDialogFacade* Spawn(zem::core::view::PopupDataPtr popupData);
    void Despawn(PopupDialogFacade* item) { Return(*item); }
    using ComponentPool::Despawn;

private:
    PopupDialogFacade& MakeDialog();

    engine::di::Context& _sceneContext;
    const engine::GameObject& _dialogTemplate;
    engine::Transform& _dialogsContainer;
    std::vector<std::unique_ptr<engine::di::Context>> _dialogContexts;
};

} // namespace zem::quellar::view::popup
