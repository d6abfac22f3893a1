#pragma once
#include "engine/physics/Collider.hpp"

namespace engine::physics {

// A sphere of Radius around Center; the object's largest scale axis scales the radius.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.0f));

    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);

protected:
    void DescribeShape(ColliderShape& shape) const override;

private:
    float _radius;
};

} // namespace engine::physics
