/*
 * Builds the popup screen as one stretched root that carries the view, with the dialog area as its
 * first child and the rating dialog as its second.
 */
#include "content/scenes/PopupSceneLayout.hpp"

#include "content/scenes/MenuStyle.hpp"
#include "content/scenes/RateMeDialogLayout.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "game/view/popup/PopupView.hpp"

namespace zem::quellar::content {

view::popup::PopupView& PopupSceneLayout::Build(engine::GameObject& canvas) {
    engine::GameObject& root = MenuStyle::Child("PopupView", canvas.Transform());
    MenuStyle::Stretch(root);
    auto& view = root.AddComponent<view::popup::PopupView>();
    engine::GameObject& container = MenuStyle::Child("PopupDialogsContainer", root.Transform());
    // The view keeps plain pointers into the hierarchy built here, so these objects must not be
    // destroyed before it.
    view.PopupDialogsContainer = &MenuStyle::Stretch(container);
    // The rating dialog stands beside the pooled dialogs, over them, hidden until asked for.
    view.RateMeDialogView = &RateMeDialogLayout::Build(root);
    return view;
}

} // namespace zem::quellar::content
