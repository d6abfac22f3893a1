/*
 * Places its own object's rectangle over a world target by taking the target's position through
 * the camera to the screen, then into the parent rectangle's space, where the offset is added.
 */
#include "content/scenes/WorldPointFollower.hpp"

#include "engine/render/Camera.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Transform.hpp"
#include "engine/ui/RectTransformUtility.hpp"

namespace zem::quellar::content {

void WorldPointFollower::LateUpdate() {
    if (Target == nullptr || Camera == nullptr) return;
    auto* rect = GameObject().GetComponent<engine::RectTransform>();
    auto* parent = rect != nullptr ? dynamic_cast<engine::RectTransform*>(rect->Parent()) : nullptr;
    // Without a parent rectangle there is no space to convert into, so the last position stays.
    if (parent == nullptr) return;
    const glm::vec3 screen = Camera->WorldToScreenPoint(Target->Position());
    const glm::vec2 local =
        engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {screen.x, screen.y});
    rect->SetAnchoredPosition(local + Offset);
}

} // namespace zem::quellar::content
