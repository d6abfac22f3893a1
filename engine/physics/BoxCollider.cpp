#include "engine/physics/BoxCollider.hpp"

namespace engine::physics {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : _size(size) {
    SetCenter(center);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::DescribeShape(ColliderShape& shape) const {
    shape.Kind = ShapeKind::Box;
    shape.Size = _size;
}

} // namespace engine::physics
