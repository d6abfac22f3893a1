#pragma once
// PopupDialogView: the look of one dialog: its title, its message and the panel its buttons
// stand in.
#include "core/view/PopupData.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"

namespace zem::quellar::view::popup {

class PopupDialogView final : public engine::Component {
public:
    // Authored.
    engine::ui::Text* Title = nullptr;
    engine::ui::Text* Message = nullptr;
    engine::RectTransform* ButtonsPanel = nullptr;

    // Shows the request's title and description. A title too wide for one line, or a message
    // too long for its box, is set smaller (down to MinTextShare of its authored size) so it
    // stays inside the dialog instead of running over the line, the message or the buttons.
    void SetData(const zem::core::view::PopupData& popupData);

    static constexpr float MinTextShare = 0.6f;

private:
    // The authored sizes, taken when the dialog is first shown (a pooled dialog is shown again).
    float _titleSize = 0.0f;
    float _messageSize = 0.0f;
};

} // namespace zem::quellar::view::popup
