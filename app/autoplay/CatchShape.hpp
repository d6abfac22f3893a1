#pragma once
// CatchShape: the outline, in the shaft's plane, of a volume that catches the bubble (an ally's
// shape or a hurdle's wall), as the player sees it drawn: a circle, a box or a convex outline,
// relative to the object's position. The player's flight model asks it whether the bubble's ball
// overlaps it, which is when the game's trigger says the bubble is inside.
#include "engine/physics/Fwd.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace app::autoplay {

class CatchShape {
public:
    static CatchShape Circle(glm::vec2 centre, float radius);
    static CatchShape Box(glm::vec2 centre, glm::vec2 halfSize);
    // The convex outline of `points` (any order; the first MaxCorners of its hull are kept).
    static CatchShape Outline(const std::vector<glm::vec2>& points);
    // The collider's outline with its object's scale; `scratch` holds a hull's points (kept
    // between calls so reading a shape allocates only the first time).
    static CatchShape Of(const engine::physics::Collider& collider, std::vector<glm::vec2>& scratch);

    // True when a ball of `radius` centred at `point` (relative to the object) overlaps the shape.
    bool Overlaps(glm::vec2 point, float radius) const noexcept;
    // The same for the shape swept across the whole shaft: the band of heights it covers.
    bool OverlapsBand(glm::vec2 point, float radius) const noexcept;
    // The distance from the shape's middle to its farthest edge: how far it reaches.
    float Reach() const noexcept;

private:
    enum class Kind : std::uint8_t { Circle, Box, Outline };
    static constexpr int MaxCorners = 24;

    Kind _kind = Kind::Circle;
    glm::vec2 _centre{0.0f};
    glm::vec2 _half{0.0f}; // the circle's radius in x
    std::array<glm::vec2, MaxCorners> _corners{};
    int _cornerCount = 0;
};

} // namespace app::autoplay
