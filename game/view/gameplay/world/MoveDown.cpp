/*
 * Moves the object each frame in proportion to frame time: _speed 2 over 0.5 s adds (1, -1, 0).
 */
#include "game/view/gameplay/world/MoveDown.hpp"

#include "engine/runtime/Time.hpp"

namespace zem::quellar::view {

void MoveDown::Update() {
    engine::Transform& transform = Transform();
    transform.SetPosition(transform.Position() + glm::vec3(1.0f, -1.0f, 0.0f) * (_speed * engine::Time::DeltaTime()));
}

} // namespace zem::quellar::view
