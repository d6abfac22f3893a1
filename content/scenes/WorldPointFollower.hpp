#pragma once
// WorldPointFollower: keeps a HUD rectangle over a point of the world: every late update the
// target transform's position is turned into a screen point through the camera and then into
// the rectangle's parent space. Used by the ally health widget, which the player bubble moves
// onto the ally it sits in (a world transform) while the widget itself is drawn by the HUD.
//
// With Bounds set the rectangle stands beside the point instead, on the side away from the
// target's parent (the ally), and stays whole inside the bounds: where it would stick out at a
// side it goes to the other side of the ally, and what still sticks out is pushed in.
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"

#include <glm/vec2.hpp>

namespace zem::quellar::content {

class WorldPointFollower final : public engine::Component {
public:
    engine::Transform* Target = nullptr;
    engine::render::Camera* Camera = nullptr;
    engine::RectTransform* Bounds = nullptr;
    // Added in canvas units after the conversion.
    glm::vec2 Offset{0.0f};

    void LateUpdate() override;
};

} // namespace zem::quellar::content
