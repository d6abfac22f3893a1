#pragma once
// An axis-aligned box by centre and half-size (extents), as meshes and renderers report it.
#include <glm/glm.hpp>

namespace engine::render {

struct Bounds {
    glm::vec3 Center{0.0f};
    glm::vec3 Extents{0.0f};

    glm::vec3 Min() const noexcept { return Center - Extents; }
    glm::vec3 Max() const noexcept { return Center + Extents; }
    glm::vec3 Size() const noexcept { return Extents * 2.0f; }
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) noexcept {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // The box around this box after `matrix` (a placement with rotation and scale).
    Bounds Transformed(const glm::mat4& matrix) const noexcept {
        const glm::vec3 center = glm::vec3(matrix * glm::vec4(Center, 1.0f));
        const glm::mat3 m(matrix);
        const glm::vec3 extents = glm::abs(m[0]) * Extents.x + glm::abs(m[1]) * Extents.y + glm::abs(m[2]) * Extents.z;
        return {center, extents};
    }
    bool Contains(const glm::vec3& point) const noexcept {
        const glm::vec3 d = glm::abs(point - Center);
        return d.x <= Extents.x && d.y <= Extents.y && d.z <= Extents.z;
    }
};

} // namespace engine::render
