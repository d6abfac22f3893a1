/*
 * Stores the radius as given; MakeShape takes its magnitude, scales it and applies a minimum when
 * the Bullet sphere is built.
 */
#include "engine/physics/SphereCollider.hpp"

namespace engine::physics {

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : _radius(radius) {
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::DescribeShape(ColliderShape& shape) const {
    shape.Kind = ShapeKind::Sphere;
    shape.Radius = _radius;
}

} // namespace engine::physics
