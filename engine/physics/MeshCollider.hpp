#pragma once
#include "engine/physics/Collider.hpp"

#include <vector>

namespace engine::physics {

// The convex hull of the given vertices (a mesh's positions, in the object's local space),
// offset by Center and scaled by the object's scale. Without vertices it takes part as a point.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::vector<glm::vec3> vertices);

    const std::vector<glm::vec3>& Vertices() const noexcept { return _vertices; }
    void SetVertices(std::vector<glm::vec3> vertices);

protected:
    void DescribeShape(ColliderShape& shape) const override;

private:
    std::vector<glm::vec3> _vertices;
};

} // namespace engine::physics
