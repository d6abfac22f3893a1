#pragma once
// PopupDialogView: the look of one dialog: its title, its message and the panel its buttons
// stand in.
#include "core/view/PopupData.hpp"
#include "engine/runtime/Component.hpp"

namespace engine {
class RectTransform;
} // namespace engine

namespace engine::ui {
class Text;
} // namespace engine::ui

namespace zem::quellar::view::popup {

class PopupDialogView final : public engine::Component {
public:
    // Authored.
    engine::ui::Text* Title = nullptr;
    engine::ui::Text* Message = nullptr;
    engine::RectTransform* ButtonsPanel = nullptr;

    // Shows the request's title and description.
    void SetData(const zem::core::view::PopupData& popupData);
};

} // namespace zem::quellar::view::popup
