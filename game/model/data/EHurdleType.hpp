#pragma once
#include <cstdint>

namespace zem::quellar::model::data {

// Kind of hurdle; selects the hurdle's template.
enum class EHurdleType : int32_t {
    ZigZag = 0, // zig-zag wall across the centre (x = 0)
    ArrowLR = 1, // arrow wall starting at the left wall (x = -WallDistance)
    ArrowRL = 2, // arrow wall starting at the right wall (x = +WallDistance)
};

inline constexpr int32_t EHurdleTypeCount = 3;

} // namespace zem::quellar::model::data
