#pragma once
// Conversions between screen points and rectangles of screen-space canvases (whose world space
// is the screen, in pixels with the origin at the bottom-left corner).
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/Rect.hpp"

#include <glm/glm.hpp>

namespace engine::ui {

class RectTransformUtility {
public:
    // The screen point in the rectangle's local space (where its pivot is the origin).
    static glm::vec2 ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                        const glm::vec2& screenPoint);
    static bool RectangleContainsScreenPoint(const engine::RectTransform& rect, const glm::vec2& screenPoint);
    // The smallest screen-aligned rectangle holding the rectangle's four corners.
    static engine::Rect ScreenRect(const engine::RectTransform& rect);
    // A local point of the rectangle in screen pixels.
    static glm::vec2 LocalPointToScreenPoint(const engine::RectTransform& rect, const glm::vec2& localPoint);
};

} // namespace engine::ui
