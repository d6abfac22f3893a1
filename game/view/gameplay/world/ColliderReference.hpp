#pragma once
#include "engine/physics/Fwd.hpp"
#include "game/model/data/EColliderType.hpp"

namespace zem::quellar::view {

// One of an ally template's shape colliders, with the kind of collider it is. The shape table
// of the settings names the kind each shape uses; the ally enables the first entry of that kind.
struct ColliderReference {
    EColliderType Type = EColliderType::Sphere;
    engine::physics::Collider* Collider = nullptr;
};

} // namespace zem::quellar::view
