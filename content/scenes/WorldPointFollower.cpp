/*
 * Projects a world point to the screen on each late update, settles the rectangle's place there,
 * then converts the result into the parent's space for the anchored position. The side choice and
 * the clamping use screen rectangles, so they must come before that conversion. Offset is added
 * afterwards and can therefore carry the rectangle past Bounds.
 */
#include "content/scenes/WorldPointFollower.hpp"

#include "engine/render/Camera.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Transform.hpp"
#include "engine/ui/RectTransformUtility.hpp"

#include <algorithm>

namespace zem::quellar::content {

void WorldPointFollower::LateUpdate() {
    // Without a target or camera the rectangle stays where it last stood.
    if (Target == nullptr || Camera == nullptr) return;
    auto* rect = GameObject().GetComponent<engine::RectTransform>();
    auto* parent = rect != nullptr ? dynamic_cast<engine::RectTransform*>(rect->Parent()) : nullptr;
    if (parent == nullptr) return;
    glm::vec3 screen = Camera->WorldToScreenPoint(Target->Position());
    if (Bounds != nullptr) {
        // Beside the point, away from the target's parent (the ally): the rectangle's bottom at
        // the point's height and its near edge at the point.
        const engine::Rect bounds = engine::ui::RectTransformUtility::ScreenRect(*Bounds);
        const engine::Rect own = engine::ui::RectTransformUtility::ScreenRect(*rect);
        const glm::vec2 half{own.Width * 0.5f, own.Height * 0.5f};
        const float centre =
            Target->Parent() != nullptr ? Camera->WorldToScreenPoint(Target->Parent()->Position()).x : screen.x;
        const float left = bounds.X + half.x, right = bounds.X + bounds.Width - half.x;
        float side = screen.x >= centre ? 1.0f : -1.0f;
        float x = screen.x + side * half.x;
        if (x > right || x < left) {
            side = -side;
            // Mirrors the point about the centre: with centre 400, point 430, half width 50 and
            // right limit 450, x = 480 is too far, so it becomes 800 - 430 - 50 = 320.
            x = 2.0f * centre - screen.x + side * half.x;
        }
        if (left <= right) x = std::clamp(x, left, right);
        float y = screen.y + half.y;
        const float top = bounds.Y + bounds.Height - half.y, bottom = bounds.Y + half.y;
        // std::clamp needs its low limit not above its high one, so bounds too small for the
        // rectangle leave y unclamped.
        if (bottom <= top) y = std::clamp(y, bottom, top);
        screen.x = x;
        screen.y = y;
    }
    const glm::vec2 local =
        engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {screen.x, screen.y});
    rect->SetAnchoredPosition(local + Offset);
}

} // namespace zem::quellar::content
