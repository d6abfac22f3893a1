#pragma once
#include <glm/vec3.hpp>

#include <algorithm>

namespace engine::physics {

// Axis-aligned box in world units; Min ≤ Max on every axis for a valid box.
struct Aabb {
    glm::vec3 Min{0.0f};
    // The default box is the single point at the origin, not an empty box, so a Union started from
    // it includes the origin.
    glm::vec3 Max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return Min.x <= other.Max.x && other.Min.x <= Max.x && Min.y <= other.Max.y && other.Min.y <= Max.y &&
               Min.z <= other.Max.z && other.Min.z <= Max.z;
    }

    Aabb Expanded(float by) const { return {Min - glm::vec3(by), Max + glm::vec3(by)}; }

    Aabb Union(const Aabb& other) const {
        return {glm::vec3(std::min(Min.x, other.Min.x), std::min(Min.y, other.Min.y), std::min(Min.z, other.Min.z)),
                glm::vec3(std::max(Max.x, other.Max.x), std::max(Max.y, other.Max.y), std::max(Max.z, other.Max.z))};
    }

    bool Contains(const Aabb& inner) const {
        return Min.x <= inner.Min.x && Min.y <= inner.Min.y && Min.z <= inner.Min.z && inner.Max.x <= Max.x &&
               inner.Max.y <= Max.y && inner.Max.z <= Max.z;
    }
};

} // namespace engine::physics
