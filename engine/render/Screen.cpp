#include "engine/render/Screen.hpp"

namespace engine::render {

namespace {
int width = Screen::DefaultWidth;
int height = Screen::DefaultHeight;
float pixelRatio = 1.0f;
} // namespace

int Screen::Width() noexcept { return width; }
int Screen::Height() noexcept { return height; }
float Screen::PixelRatio() noexcept { return pixelRatio; }

void Screen::SetSize(int w, int h, float ratio) noexcept {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    pixelRatio = ratio > 0.0f ? ratio : 1.0f;
}

} // namespace engine::render
