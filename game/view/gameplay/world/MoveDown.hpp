#pragma once
// No scene object of the game carries it yet: the gameplay scene has no drifting scenery. Kept as
// the scenery component the authored scenes may place;
// tests/game/view/gameplay/world/WorldViewsTest.cpp checks its drift.
#include "engine/runtime/Component.hpp"

namespace zem::quellar::view {

// Drifts its object diagonally down and to the right at _speed x sqrt(2) units per second of
// game time (scenery).
class MoveDown : public engine::Component {
public:
    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }

    void Update() override;

private:
    float _speed = 0.0f;
};

} // namespace zem::quellar::view
