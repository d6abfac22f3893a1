/*
 * Blends a colour towards a tint, more strongly the darker the tint is.
 */
#include "core/util/ColorUtil.hpp"

namespace zem::core::util {

engine::render::Color ColorUtil::Tint(const engine::render::Color& source, const engine::render::Color& tint) noexcept {
    // A tint of (0.5, 0.5, 0.5) weighs 0.5, so a source red of 1 becomes 0.75.
    const float weight = (3.0f - tint.r - tint.g - tint.b) / 3.0f;
    return {(tint.r - source.r) * weight + source.r, (tint.g - source.g) * weight + source.g,
            (tint.b - source.b) * weight + source.b, source.a * tint.a};
}

} // namespace zem::core::util
