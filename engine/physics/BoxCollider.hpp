#pragma once
#include "engine/physics/Collider.hpp"

namespace engine::physics {

// A box of Size (full edge lengths) around Center, scaled by the object's scale.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f));

    const glm::vec3& Size() const noexcept { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    void DescribeShape(ColliderShape& shape) const override;

private:
    glm::vec3 _size;
};

} // namespace engine::physics
