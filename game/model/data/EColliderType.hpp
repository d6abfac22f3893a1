#pragma once
#include <cstdint>

namespace zem::quellar::view {

// The collider an ally shape gets (there is no member 2).
enum class EColliderType : int32_t {
    Sphere = 0,
    Cube = 1,
    Mesh = 3,
};

} // namespace zem::quellar::view
