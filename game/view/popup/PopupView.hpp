#pragma once
// PopupView: the popup scene's screen: the area dialogs are laid out in, kept clear of the
// banner, and the rating dialog beside the pooled dialogs.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/view/popup/Fwd.hpp"

namespace zem::quellar::view::popup {

class PopupView final : public engine::Component {
public:
    // Authored: the parent of every dialog.
    engine::RectTransform* PopupDialogsContainer = nullptr;
    // Authored by the rating dialog's layout; not one of the pooled dialogs.
    popup::RateMeDialogView* RateMeDialogView = nullptr;

    // The dialog area starts `distance` canvas units above the bottom of the screen.
    void SetBottom(float distance);
};

} // namespace zem::quellar::view::popup
