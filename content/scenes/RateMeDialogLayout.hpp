#pragma once
// RateMeDialogLayout: the rating dialog of the popup scene, in the menus' glowing style: a shade
// over the screen, a panel with the question, five star toggles, submit, later and never, and a
// feedback panel (a text field with send and cancel) that a low rating opens. Built hidden, as
// the popup scene starts with it; the controls are bound to the view's operations here.
#include "engine/runtime/Fwd.hpp"
#include "game/view/popup/Fwd.hpp"

namespace zem::quellar::content {

class RateMeDialogLayout {
public:
    static constexpr int StarCount = 5;
    static view::popup::RateMeDialogView& Build(engine::GameObject& parent);
};

} // namespace zem::quellar::content
