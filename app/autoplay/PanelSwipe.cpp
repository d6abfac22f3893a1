/*
 * Turns an aim direction into touch events on the input panel. Press fixes the starting point and
 * the slingshot setting, and Move and Release measure from that point, so they must follow a
 * successful Press. The last position sent is remembered, which gives each move its delta and lets
 * Cancel lift the finger in place.
 */
#include "app/autoplay/PanelSwipe.hpp"

#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/model/data/EElementsSide.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"

#include <glm/geometric.hpp>

namespace app::autoplay {

namespace {

// The finger the player uses; a second one is never needed.
constexpr std::int32_t Finger = 0;
// Pixels of every swipe: far beyond the few pixels that reach a jump's or a push's cap.
constexpr float SwipePixels = 60.0f;

} // namespace

// The offset from the press to the swipe's end. The direction's length is dropped: (3, 4) gives
// (36, 48), or (-36, -48) with the slingshot. A zero direction counts as up.
glm::vec2 PanelSwipe::Reach(glm::vec2 direction) const noexcept {
    const float length = glm::length(direction);
    const glm::vec2 unit = length > 0.0f ? direction / length : glm::vec2(0.0f, 1.0f);
    return (_slingshot ? -unit : unit) * SwipePixels;
}

bool PanelSwipe::Press(engine::Input& input, const zem::quellar::view::InputFacade& facade, glm::vec2 direction,
                       bool slingshot) {
    if (facade.InputPanel == nullptr) return false;
    // Set before Reach is called below, since Reach reads it to choose the drag's sign.
    _slingshot = slingshot;
    const engine::Rect panel = engine::ui::RectTransformUtility::ScreenRect(*facade.InputPanel);
    const bool buttonsLeft = facade.Elements() != nullptr &&
                             facade.Elements()->ElementsSide() == zem::quellar::model::remote::EElementsSide::Left;
    // The free part is 0.62 of the width, so its middle lies 0.31 further on: on a panel 1000 wide
    // starting at 0, that is 690 with the buttons left and 310 otherwise.
    const float freeX = panel.X + (buttonsLeft ? 0.38f : 0.0f) * panel.Width;
    // The swipe's middle in the middle of the free part, so it stays on the panel.
    _press = glm::vec2(freeX + 0.31f * panel.Width, panel.Y + panel.Height * 0.5f) - Reach(direction) * 0.5f;
    _finger = _press;
    input.PushPointer({Finger, engine::PointerPhase::Down, engine::PointerKind::Touch, _press, {}});
    _stage = Stage::Down;
    return true;
}

void PanelSwipe::Move(engine::Input& input, glm::vec2 direction) {
    // Measured from the press, not from the finger, so repeated moves turn the aim without
    // lengthening the swipe.
    const glm::vec2 to = _press + Reach(direction);
    input.PushPointer({Finger, engine::PointerPhase::Move, engine::PointerKind::Touch, to, to - _finger});
    _finger = to;
    _stage = Stage::Moved;
}

void PanelSwipe::Release(engine::Input& input, glm::vec2 direction) {
    const glm::vec2 to = _press + Reach(direction);
    // If the aim changed since the last event, the finger moves there first, so the lift happens
    // where the drag ended.
    if (to != _finger) {
        input.PushPointer({Finger, engine::PointerPhase::Move, engine::PointerKind::Touch, to, to - _finger});
        _finger = to;
    }
    input.PushPointer({Finger, engine::PointerPhase::Up, engine::PointerKind::Touch, to, {}});
    _stage = Stage::Idle;
}

void PanelSwipe::Cancel(engine::Input& input) {
    // Without a finger down there is nothing to lift, so calling this when idle sends no stray Up.
    if (_stage == Stage::Idle) return;
    input.PushPointer({Finger, engine::PointerPhase::Up, engine::PointerKind::Touch, _finger, {}});
    _stage = Stage::Idle;
}

} // namespace app::autoplay
