/*
 * Builds six inward-facing planes from a view-projection matrix and tests boxes and points against
 * them, stopping at the first plane that excludes them.
 */
#include "engine/render/Frustum.hpp"

namespace engine::render {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]).
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    _planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : _planes) {
        // Unit normals make the plane value a distance; a zero normal is left alone to avoid
        // dividing by zero.
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool Frustum::Intersects(const Bounds& box) const noexcept {
    for (const glm::vec4& plane : _planes) {
        const glm::vec3 n(plane);
        // The box's half-size along the normal: n = (0.6, 0.8, 0) with extents (1, 1, 1) reaches
        // 1.4.
        const float reach = glm::dot(glm::abs(n), box.Extents);
        if (glm::dot(n, box.Center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const noexcept {
    for (const glm::vec4& plane : _planes)
        if (glm::dot(glm::vec3(plane), point) + plane.w < 0.0f) return false;
    return true;
}

} // namespace engine::render
