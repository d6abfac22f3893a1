#pragma once
// Screen helpers.
//
// Not used by the game yet: no target of this build has a notch, and every screen is laid out on
// its canvas's reference size (Expand). Kept for the layouts of a phone build that must keep clear
// of one; tests/core/util/UtilitiesTest.cpp covers it.
#include "engine/runtime/Rect.hpp"

namespace zem::core::util {

class ScreenUtil {
public:
    // The screen's safe area (pixels, engine::render::Screen) stretched to the full screen
    // height: x and width come from the safe area, y is 0 and the height is the screen's.
    // `ignoreHeight` changes nothing (kept for callers that pass it).
    static engine::Rect GetSafeArea(bool ignoreHeight);
};

} // namespace zem::core::util
