#pragma once
// Colour helpers.
#include "engine/render/Color.hpp"

namespace zem::core::util {

class ColorUtil {
public:
    // Pulls `source` towards `tint` by how dark the tint is: weight w = (3 - r - g - b) / 3 of
    // the tint, rgb = (tint - source) * w + source, alpha = source.a * tint.a. A white tint
    // keeps the colour (apart from alpha), a black one gives black.
    static engine::render::Color Tint(const engine::render::Color& source, const engine::render::Color& tint) noexcept;
};

} // namespace zem::core::util
