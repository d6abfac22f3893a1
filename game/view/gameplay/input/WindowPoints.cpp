/*
 * Converts between screen pixels and window points by flipping y against the screen height and
 * scaling by the pixel ratio.
 */
#include "game/view/gameplay/input/WindowPoints.hpp"

#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransformUtility.hpp"

#include <algorithm>

namespace zem::quellar::view {

namespace {

// A ratio of zero or less falls back to 1, which keeps the divisions below valid.
float Ratio() noexcept {
    const float ratio = engine::render::Screen::PixelRatio();
    return ratio > 0.0f ? ratio : 1.0f;
}

} // namespace

engine::Rect WindowPoints::RectOf(const engine::RectTransform& rect) {
    const engine::Rect screen = engine::ui::RectTransformUtility::ScreenRect(rect);
    const float ratio = Ratio();
    const float height = static_cast<float>(engine::render::Screen::Height());
    // The top edge, Y plus Height, becomes the new origin. With height 1000 and ratio 2, a
    // rectangle at Y 100 and 200 high gets y (1000 - 300) / 2 = 350 and height 100.
    return {screen.X / ratio, (height - (screen.Y + screen.Height)) / ratio, screen.Width / ratio,
            screen.Height / ratio};
}

glm::vec2 WindowPoints::FromScreen(const glm::vec2& screenPixels) {
    const float ratio = Ratio();
    return {screenPixels.x / ratio, (static_cast<float>(engine::render::Screen::Height()) - screenPixels.y) / ratio};
}

glm::vec2 WindowPoints::ToScreen(const glm::vec2& windowPoints) {
    const float ratio = Ratio();
    return {windowPoints.x * ratio, static_cast<float>(engine::render::Screen::Height()) - windowPoints.y * ratio};
}

} // namespace zem::quellar::view
