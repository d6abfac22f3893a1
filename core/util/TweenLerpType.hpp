#pragma once
// The easing curve of one tween segment (see TweenUtil::Ease for the curves).
//
// Not used by the game yet, and kept, with TweenUtil (see there).
#include <cstdint>

namespace zem::core::util {

enum class TweenLerpType : std::int32_t {
    Linear = 0,
    Smooth = 1,
    SmoothStart = 2,
    SmoothEnd = 3,
};

} // namespace zem::core::util
