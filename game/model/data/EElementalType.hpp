#pragma once
#include <cstdint>

namespace zem::quellar::model::data {

// The element of an ally, of the player bubble, or of what the bubble is inside.
enum class EElementalType : int32_t {
    None = 0, // no element: in the air, or inside an indestructible ally
    Water = 1,
    Fire = 2,
    Earth = 3,
    Air = 4,
    Combined = 5, // neutral white: starting bubbles and the last ally before a zone change
    Dark = 6, // the element of hurdles
};

inline constexpr int32_t EElementalTypeCount = 7;

} // namespace zem::quellar::model::data
