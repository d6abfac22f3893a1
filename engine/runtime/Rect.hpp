/*
 * Stores a corner and a size and derives the other corner and the centre on each call.
 */
#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.
#include <glm/glm.hpp>

namespace engine {

struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    glm::vec2 Min() const noexcept { return {X, Y}; }
    glm::vec2 Max() const noexcept { return {X + Width, Y + Height}; }
    glm::vec2 Size() const noexcept { return {Width, Height}; }
    glm::vec2 Center() const noexcept { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // All four edges count as inside: with X 0 and Width 10, x = 10 passes. A negative Width or
    // Height contains no point.
    bool Contains(const glm::vec2& point) const noexcept {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
