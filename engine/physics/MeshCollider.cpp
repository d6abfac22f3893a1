/*
 * Hands its points to the collider shape as a convex hull; SetVertices stores the new points
 * before calling ShapeChanged, so a description made from then on sees them.
 */
#include "engine/physics/MeshCollider.hpp"

#include <utility>

namespace engine::physics {

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices) : _vertices(std::move(vertices)) {}

void MeshCollider::SetVertices(std::vector<glm::vec3> vertices) {
    _vertices = std::move(vertices);
    ShapeChanged();
}

void MeshCollider::DescribeShape(ColliderShape& shape) const {
    shape.Kind = ShapeKind::ConvexHull;
    shape.Vertices = _vertices;
}

} // namespace engine::physics
