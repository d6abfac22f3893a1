#pragma once
// Builds Bullet shapes for collider shapes with the object's scale baked in.
#include "engine/physics/PhysicsTypes.hpp"

#include <memory>

class btConvexShape;

namespace engine::physics::detail {

// The shape at the object's scale, centred on its own origin (Center is applied by the caller
// as an offset). Degenerate sizes are clamped to a tiny positive extent.
std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);

// World-space bounds of the shape placed at the pose (Center included).
Aabb ShapeBounds(const ColliderShape& shape, const Pose& pose);

// The offset of the shape's centre from the object's origin, in the object's rotated frame.
glm::vec3 ScaledCenter(const ColliderShape& shape, const glm::vec3& scale);

} // namespace engine::physics::detail
