#pragma once
// PopupSceneLayout: the screen of the "popup" scene on its canvas: the PopupView and the dialog
// area that the dialogs are laid out in (the whole screen above the banner).
#include "engine/runtime/Fwd.hpp"
#include "game/view/popup/Fwd.hpp"

namespace zem::quellar::content {

class PopupSceneLayout {
public:
    static view::popup::PopupView& Build(engine::GameObject& canvas);
};

} // namespace zem::quellar::content
