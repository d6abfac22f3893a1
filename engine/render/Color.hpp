/*
 * Holds four floats as a plain value type that converts to and from glm vectors for blending;
 * nothing clamps the components, so results can leave the 0 to 1 range.
 */
#pragma once
// A linear RGBA colour with components in [0, 1] (values above 1 are allowed for emission).
#include <glm/glm.hpp>

namespace engine::render {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // 0xRRGGBB with full alpha.
    static constexpr Color FromHex(unsigned rgb, float alpha = 1.0f) {
        // Each byte is divided by 255 with no gamma conversion: 0xFF8000 gives red 1, green 128 /
        // 255 (about 0.502) and blue 0.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    glm::vec4 ToVec4() const noexcept { return {r, g, b, a}; }
    static Color FromVec4(const glm::vec4& v) noexcept { return {v.x, v.y, v.z, v.w}; }
    // Component-wise blend from a (t = 0) to b (t = 1).
    static Color Lerp(const Color& a, const Color& b, float t) noexcept {
        // A t outside 0 to 1 extrapolates past the end colours.
        return FromVec4(glm::mix(a.ToVec4(), b.ToVec4(), t));
    }

    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled too, so brightening a colour this way also changes its opacity.
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace engine::render
