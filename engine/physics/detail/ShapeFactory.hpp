#pragma once
// Builds Bullet shapes for collider shapes with the object's scale baked in.
#include "engine/physics/PhysicsTypes.hpp"

#include <memory>
#include <vector>

class btCompoundShape;
class btConvexShape;

namespace engine::physics::detail {

// The shape at the object's scale, centred on its own origin (Center is applied by the caller
// as an offset). Degenerate sizes are clamped to a tiny positive extent.
std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);

// Bullet's convex queries (GJK) lose their footing on a box much longer than it is thick, far
// from its middle: a ball of radius 0.55 at 27 units a second goes through a wall 1 thick and
// 1600 tall some 600 units from its centre, where it stops at a wall 300 tall. A box longer than
// kMaxPieceLength on an axis therefore goes into Bullet, where it is an object of its own (a
// static or a trigger on a body), as a compound of equal boxes at most that long, kept in
// `pieces`. Null for a shorter box and for the other kinds.
inline constexpr float kMaxPieceLength = 16.0f;
std::unique_ptr<btCompoundShape> MakePieces(const ColliderShape& shape, const glm::vec3& scale,
                                            std::vector<std::unique_ptr<btConvexShape>>& pieces);

// World-space bounds of the shape placed at the pose (Center included).
Aabb ShapeBounds(const ColliderShape& shape, const Pose& pose);

// The offset of the shape's centre from the object's origin, in the object's rotated frame.
glm::vec3 ScaledCenter(const ColliderShape& shape, const glm::vec3& scale);

} // namespace engine::physics::detail
