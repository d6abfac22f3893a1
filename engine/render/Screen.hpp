#pragma once
// The size of the screen (the window's drawable area in pixels; headless: the configured
// size, 540 x 960 by default) and its pixel density. The window platform keeps it up to date;
// cameras without a target texture and the user interface measure against it.
#include "engine/runtime/Rect.hpp"

namespace engine::render {

class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width() noexcept;
    static int Height() noexcept;
    // Drawable pixels per window point (2 on a high-density display), 1 headless.
    static float PixelRatio() noexcept;
    // Sizes that are not positive are ignored.
    static void SetSize(int width, int height, float pixelRatio = 1.0f) noexcept;

    // The part of the screen clear of notches and rounded corners, in pixels from the
    // bottom-left corner. A desktop window or headless run has none of those: the whole screen
    // (following SetSize) until a platform sets an area of its own.
    static Rect SafeArea() noexcept;
    // An area without positive width and height restores the whole screen.
    static void SetSafeArea(const Rect& area) noexcept;
};

} // namespace engine::render
