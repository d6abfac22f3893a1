#pragma once
// PopupSceneLayout: the screen of the "popup" scene on its canvas: the PopupView and the dialog
// area that the dialogs are laid out in (the whole screen above the banner).
namespace engine {
class GameObject;
} // namespace engine

namespace zem::quellar::view::popup {
class PopupView;
} // namespace zem::quellar::view::popup

namespace zem::quellar::content {

class PopupSceneLayout {
public:
    static view::popup::PopupView& Build(engine::GameObject& canvas);
};

} // namespace zem::quellar::content
