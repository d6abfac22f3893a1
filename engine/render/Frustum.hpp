#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, and the
// box test that culling uses.
#include "engine/render/Bounds.hpp"

#include <glm/glm.hpp>

#include <array>

namespace engine::render {

class Frustum {
public:
    Frustum() = default;
    // Planes of clip-space -w <= x, y, z <= w for `viewProjection` (GL clip conventions).
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the box lies wholly outside one plane (a box that straddles a corner
    // may pass: culling keeps it, which is safe).
    bool Intersects(const Bounds& box) const noexcept;
    bool Contains(const glm::vec3& point) const noexcept;

private:
    std::array<glm::vec4, 6> _planes{}; // (normal, d): inside where dot(n, p) + d >= 0
};

} // namespace engine::render
