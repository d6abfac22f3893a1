#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace zem::quellar::installer {

// The particle effects gameplay spawns from their templates.
enum class EEffectType : int32_t {
    DustExplosion = 0, // an ally removed after its lifetime; the player's death
    EnergyExplosion = 1, // a push in the air
    PlasmaExplosion = 2, // the level finished
    SmokeEffect = 3, // made once at start-up only
    TinyFireExplosion = 4, // a dark touch, a collision with the darkness
};

inline constexpr int32_t EffectTypeCount = 5;

// The member's name as written ("DustExplosion"); "EEffectType(?)" outside the enumeration.
constexpr std::string_view ToString(EEffectType effectType) noexcept {
    constexpr std::array<std::string_view, EffectTypeCount> names = {
        "DustExplosion", "EnergyExplosion", "PlasmaExplosion", "SmokeEffect", "TinyFireExplosion"};
    const auto index = static_cast<int32_t>(effectType);
    return index >= 0 && index < EffectTypeCount ? names[static_cast<std::size_t>(index)] : "EEffectType(?)";
}

} // namespace zem::quellar::installer
