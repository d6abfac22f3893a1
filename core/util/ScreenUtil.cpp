/*
 * Gives the safe area with its side insets kept and its vertical ones dropped.
 */
#include "core/util/ScreenUtil.hpp"

#include "engine/render/Screen.hpp"

namespace zem::core::util {

engine::Rect ScreenUtil::GetSafeArea(bool /*ignoreHeight*/) {
    engine::Rect area = engine::render::Screen::SafeArea();
    // On a screen 2400 high, y 40 and height 2200 become 0 and 2400.
    area.Y = 0.0f;
    area.Height = static_cast<float>(engine::render::Screen::Height());
    return area;
}

} // namespace zem::core::util
