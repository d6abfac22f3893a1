#pragma once
// What OnCollisionEnter/Exit receive: the other side of the contact.
#include "engine/runtime/Fwd.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace engine::physics {

class Collider;
class Rigidbody;

class Collision {
public:
    Collision(physics::Collider& other, physics::Rigidbody* otherBody, const glm::vec3& relativeVelocity) noexcept
        : _collider(&other),
          _rigidbody(otherBody),
          _relativeVelocity(relativeVelocity) {}

    // The other collider, its object, transform and tag.
    physics::Collider& Collider() const noexcept { return *_collider; }
    engine::GameObject& GameObject() const noexcept;
    engine::Transform& Transform() const noexcept;
    const std::string& Tag() const noexcept;
    bool CompareTag(std::string_view tag) const noexcept;
    // The other collider's body, or nullptr when it is static.
    physics::Rigidbody* Rigidbody() const noexcept { return _rigidbody; }
    // Velocity of the other side relative to this one, when the contact was reported.
    const glm::vec3& RelativeVelocity() const noexcept { return _relativeVelocity; }

private:
    physics::Collider* _collider;
    physics::Rigidbody* _rigidbody;
    glm::vec3 _relativeVelocity;
};

} // namespace engine::physics
