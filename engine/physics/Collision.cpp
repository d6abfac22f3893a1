#include "engine/physics/Collision.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/runtime/GameObject.hpp"

namespace engine::physics {

engine::GameObject& Collision::GameObject() const noexcept {
    return _collider->GameObject();
}
engine::Transform& Collision::Transform() const noexcept {
    return _collider->Transform();
}
const std::string& Collision::Tag() const noexcept {
    return _collider->Tag();
}
bool Collision::CompareTag(std::string_view tag) const noexcept {
    return _collider->CompareTag(tag);
}

} // namespace engine::physics
