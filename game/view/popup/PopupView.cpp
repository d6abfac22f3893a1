/*
 * Moves the lower edge of the dialog area and passes its current x offset back in, so the left
 * edge stays put.
 */
#include "game/view/popup/PopupView.hpp"

#include "engine/runtime/RectTransform.hpp"

namespace zem::quellar::view::popup {

void PopupView::SetBottom(float distance) {
    if (PopupDialogsContainer == nullptr) return;
    PopupDialogsContainer->SetOffsetMin({PopupDialogsContainer->OffsetMin().x, distance});
}

} // namespace zem::quellar::view::popup
