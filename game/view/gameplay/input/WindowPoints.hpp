#pragma once
// WindowPoints: screen rectangles of UI elements the way people and tools outside the game read
// them: window points (the drawable's pixels divided by the pixel ratio) with the origin at the
// window's top-left corner, y growing downwards. Inside the game screen pixels run from the
// bottom-left corner; the run report and recorded input use window points.
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/Rect.hpp"

#include <glm/vec2.hpp>

namespace zem::quellar::view {

class WindowPoints {
public:
    // The element's screen-aligned bounds (all four corners) in window points, top-left origin.
    static engine::Rect RectOf(const engine::RectTransform& rect);
    // A screen pixel point (bottom-left origin) in window points (top-left origin), and back.
    static glm::vec2 FromScreen(const glm::vec2& screenPixels);
    static glm::vec2 ToScreen(const glm::vec2& windowPoints);
};

} // namespace zem::quellar::view
