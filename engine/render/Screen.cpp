/*
 * Keeps the one screen's size, pixel ratio and safe area in file-local variables, which the
 * setters check and write and the getters read without any locking.
 */
#include "engine/render/Screen.hpp"

namespace engine::render {

namespace {
int width = Screen::DefaultWidth;
int height = Screen::DefaultHeight;
float pixelRatio = 1.0f;
Rect safeArea{}; // zero size: the whole screen
} // namespace

int Screen::Width() noexcept {
    return width;
}
int Screen::Height() noexcept {
    return height;
}
float Screen::PixelRatio() noexcept {
    return pixelRatio;
}

Rect Screen::SafeArea() noexcept {
    if (safeArea.Width > 0.0f && safeArea.Height > 0.0f) return safeArea;
    return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

// A stored area stays as it is through a later SetSize.
void Screen::SetSafeArea(const Rect& area) noexcept {
    safeArea = (area.Width > 0.0f && area.Height > 0.0f) ? area : Rect{};
}

void Screen::SetSize(int w, int h, float ratio) noexcept {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    // A ratio that is zero, negative or NaN becomes 1, while the new size still counts.
    pixelRatio = ratio > 0.0f ? ratio : 1.0f;
}

} // namespace engine::render
