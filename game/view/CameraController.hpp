#pragma once
// CameraController: the gameplay camera rig. It holds the camera (a child whose local position
// the load state sets), the camera's range volume (a sphere trigger tagged "ActiveRange" whose
// radius the load state sets per level; moving allies animate only inside it) and the background
// (scaled per level). The playing state moves the rig with the bubble.
#include "engine/runtime/Component.hpp"

namespace engine::render {
class Camera;
} // namespace engine::render

namespace engine::physics {
class SphereCollider;
} // namespace engine::physics

namespace zem::quellar::view {

class CameraController : public engine::Component {
public:
    // Authored in the scene.
    engine::render::Camera* Camera = nullptr;
    engine::Transform* BgTransform = nullptr;

    engine::physics::SphereCollider* RangeCollider() const noexcept { return _RangeCollider; }
    void SetRangeCollider(engine::physics::SphereCollider* rangeCollider) noexcept { _RangeCollider = rangeCollider; }

    // A developer aid: the rig's rotation becomes `angle` degrees about the x axis.
    void AddAngel(float angle);

private:
    engine::physics::SphereCollider* _RangeCollider = nullptr;
};

} // namespace zem::quellar::view
