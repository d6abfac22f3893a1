#pragma once
// RateMeDialogLayout: the rating dialog of the popup scene, in the menus' glowing style: a shade
// over the screen, a panel with the question, five star toggles, submit, later and never, and a
// feedback panel (a text field with send and cancel) that a low rating opens. Built hidden, as
// the popup scene starts with it; the controls are bound to the view's operations here.
namespace engine {
class GameObject;
} // namespace engine

namespace zem::quellar::view::popup {
class RateMeDialogView;
} // namespace zem::quellar::view::popup

namespace zem::quellar::content {

class RateMeDialogLayout {
public:
    static constexpr int StarCount = 5;
    static view::popup::RateMeDialogView& Build(engine::GameObject& parent);
};

} // namespace zem::quellar::content
