#pragma once
#include <cstdint>

namespace zem::quellar::installer {

// The particle effects gameplay spawns from their templates.
enum class EEffectType : int32_t {
    DustExplosion = 0,
    EnergyExplosion = 1,
    PlasmaExplosion = 2,
    SmokeEffect = 3,
    TinyFireExplosion = 4,
};

} // namespace zem::quellar::installer
