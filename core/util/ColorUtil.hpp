#pragma once
// Colour helpers.
//
// Not used by the game yet: its colours are authored whole in content/scenes (materials,
// MenuStyle), none tinted at run time. Kept as one of the framework's helpers game code may call;
// tests/core/util/UtilitiesTest.cpp pins the formula.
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
