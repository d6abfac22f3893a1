/*
 * Converts between screen pixels and a rectangle's local space by treating world x and y as screen
 * x and y and using z = 0. Hit tests go from the screen point to a local point and compare it with
 * the local rectangle, so they respect rotation and scale, whereas the screen bounds are taken
 * from the world corners.
 */
#include "engine/ui/RectTransformUtility.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"

#include <algorithm>

namespace engine::ui {

glm::vec2 RectTransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                                   const glm::vec2& screenPoint) {
    const glm::vec3 local = rect.InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    return {local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const engine::RectTransform& rect,
                                                        const glm::vec2& screenPoint) {
    return rect.GetRect().Contains(ScreenPointToLocalPointInRectangle(rect, screenPoint));
}

engine::Rect RectTransformUtility::ScreenRect(const engine::RectTransform& rect) {
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    // Seeding with a real corner keeps the origin out of the bounds. A square of side 100 turned
    // by 45 degrees gives bounds about 141 wide.
    glm::vec2 low{corners[0]}, high{corners[0]};
    for (const glm::vec3& c : corners) {
        low = glm::min(low, glm::vec2(c));
        high = glm::max(high, glm::vec2(c));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

glm::vec2 RectTransformUtility::LocalPointToScreenPoint(const engine::RectTransform& rect,
                                                        const glm::vec2& localPoint) {
    const glm::vec3 world = rect.TransformPoint({localPoint.x, localPoint.y, 0.0f});
    return {world.x, world.y};
}

} // namespace engine::ui
