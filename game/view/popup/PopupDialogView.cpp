/*
 * Writes a request's texts into the dialog and shrinks them until they fit their boxes. SetData
 * remembers the authored font sizes, and FitText starts from them at each showing.
 */
#include "game/view/popup/PopupDialogView.hpp"

#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <glm/vec2.hpp>

#include <algorithm>

namespace zem::quellar::view::popup {

namespace {

// Sets `text` at `authored` size, then smaller in steps while `tooBig` says it does not fit, down
// to MinTextShare of the authored size.
template <typename TooBig>
void FitText(engine::ui::Text& text, float authored, TooBig tooBig) {
    // With an authored size of 40 the floor is 24: the sizes tried are 40, 36.8, about 33.9, 31.1,
    // 28.7, 26.4 and 24.3, then 24, where the loop ends even if the text is still too big.
    const float smallest = authored * PopupDialogView::MinTextShare;
    float size = authored;
    text.SetFontSize(size);
    while (tooBig(text) && size > smallest) {
        size = std::max(smallest, size * 0.92f);
        text.SetFontSize(size);
    }
}

glm::vec2 BoxOf(const engine::ui::Text& text) {
    // The cast is unchecked: the text must stand on a RectTransform.
    const engine::Rect rect = static_cast<const engine::RectTransform&>(text.Transform()).GetRect();
    return {rect.Width, rect.Height};
}

} // namespace

void PopupDialogView::SetData(const zem::core::view::PopupData& popupData) {
    if (Title != nullptr) {
        // Read once, since a reused dialog may hold a shrunken size. Reading 24 back as authored
        // would lower the floor to 14.4.
        if (_titleSize <= 0.0f) _titleSize = Title->FontSize();
        Title->SetText(popupData.PopupConfig->Title());
        const glm::vec2 box = BoxOf(*Title);
        FitText(*Title, _titleSize, [box](engine::ui::Text& text) {
            return text.PreferredWidth() > box.x || text.PreferredHeight() > box.y;
        });
    }
    if (Message != nullptr) {
        if (_messageSize <= 0.0f) _messageSize = Message->FontSize();
        Message->SetText(popupData.PopupConfig->Description());
        const glm::vec2 box = BoxOf(*Message);
        // Only height is tested here, unlike the title, which must also fit in width.
        FitText(*Message, _messageSize, [box](engine::ui::Text& text) { return text.PreferredHeight() > box.y; });
    }
}

} // namespace zem::quellar::view::popup
