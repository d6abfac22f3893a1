#pragma once
#include <cstdint>

namespace zem::quellar::model::data {

// Kind of ally bubble; selects the ally's template.
enum class EAllyType : int32_t {
    Bubble = 0, // an ordinary ally
    Moving = 1, // an ally animated across the shaft
    Indestructible = 2, // life does not count down, the dark stops rising (starting bubbles)
};

inline constexpr int32_t EAllyTypeCount = 3;

} // namespace zem::quellar::model::data
