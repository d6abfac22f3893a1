/*
 * Maps each element to a simple shape and draws that shape as a white, soft-edged sprite. Shapes
 * are closed polygons in a square from -1 to 1 with y pointing up, built once and kept. Sprite
 * samples the square through Contains, which applies an even-odd rule to the polygons from
 * Outline, so a second contour inside the first cuts a hole. Finished sprites are cached by shape
 * and size.
 */
#include "game/view/ui/common/ElementGlyph.hpp"

#include "engine/render/Texture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <utility>

namespace zem::quellar::view {

namespace {

using model::data::EElementalType;
using Contour = ElementGlyph::Contour;

constexpr float Pi = std::numbers::pi_v<float>;

// The last point does not repeat the first, since InsideContour joins the ends itself. The default
// 48 segments give a corner every 7.5 degrees.
Contour Circle(glm::vec2 centre, float radius, int segments = 48) {
    Contour contour;
    contour.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        contour.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    return contour;
}

// A drop: the lower part of a circle that narrows into a point at the top.
std::vector<Contour> MakeDrop() {
    constexpr float Radius = 0.62f;
    const glm::vec2 centre{0.0f, -0.3f};
    const glm::vec2 tip{0.0f, 0.92f};
    // The tangent points from the tip to the circle.
    const float distance = glm::length(tip - centre);
    // A tangent meets the radius at a right angle, so the cosine is Radius / distance: 0.62 / 1.22
    // gives about 59.5 degrees. The tip must stay outside the circle, or acos gets an argument
    // above 1 and yields NaN.
    const float half = std::acos(Radius / distance); // angle at the centre between tip and tangent point
    Contour contour;
    contour.push_back(tip);
    constexpr int Segments = 40;
    // From the right tangent point round the bottom to the left one.
    const float start = Pi * 0.5f - half;
    // Subtracting the full turn makes the sweep run clockwise under the circle, from about 30.5
    // degrees through -90 to -210.5. Without it the arc would pass over the top, beneath the tip.
    const float end = Pi * 0.5f + half - 2.0f * Pi;
    for (int i = 0; i <= Segments; ++i) {
        const float a = start + (end - start) * static_cast<float>(i) / static_cast<float>(Segments);
        contour.emplace_back(centre.x + Radius * std::cos(a), centre.y + Radius * std::sin(a));
    }
    return {contour};
}

std::vector<Contour> MakeTriangle() {
    return {{{0.0f, 0.9f}, {-0.86f, -0.7f}, {0.86f, -0.7f}}};
}

std::vector<Contour> MakeSquare() {
    return {{{-0.72f, -0.72f}, {0.72f, -0.72f}, {0.72f, 0.72f}, {-0.72f, 0.72f}}};
}

std::vector<Contour> MakeRing() {
    return {Circle({0.0f, 0.0f}, 0.82f), Circle({0.0f, 0.0f}, 0.46f)};
}

// Casts a ray from p towards greater x and flips the answer at each edge it crosses; an odd count
// means inside. The edge from the last point to the first is included, and an empty contour gives
// false.
bool InsideContour(const Contour& contour, const glm::vec2& p) {
    bool inside = false;
    for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
        const glm::vec2& a = contour[i];
        const glm::vec2& b = contour[j];
        // The first test also rules out horizontal edges, so the division never has a zero
        // divisor. Comparing with > at both ends counts a corner shared by a rising pair of edges
        // once, not twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

} // namespace

EElementGlyph ElementGlyph::For(EElementalType element) noexcept {
    switch (element) {
    case EElementalType::Water: return EElementGlyph::Drop;
    case EElementalType::Fire: return EElementGlyph::Triangle;
    case EElementalType::Earth: return EElementGlyph::Square;
    case EElementalType::Air: return EElementGlyph::Ring;
    default: return EElementGlyph::None;
    }
}

std::string_view ElementGlyph::Name(EElementGlyph glyph) noexcept {
    switch (glyph) {
    case EElementGlyph::Drop: return "Drop";
    case EElementGlyph::Triangle: return "Triangle";
    case EElementGlyph::Square: return "Square";
    case EElementGlyph::Ring: return "Ring";
    default: return "None";
    }
}

const std::vector<Contour>& ElementGlyph::Outline(EElementGlyph glyph) {
    // The glyph's numeric value is the index, so this order must match the enumerators' values. A
    // value outside the array gets the empty outline.
    static const std::array<std::vector<Contour>, 5> outlines = {std::vector<Contour>{}, MakeDrop(), MakeTriangle(),
                                                                 MakeSquare(), MakeRing()};
    const auto index = static_cast<std::size_t>(glyph);
    return index < outlines.size() ? outlines[index] : outlines[0];
}

bool ElementGlyph::Contains(EElementGlyph glyph, const glm::vec2& point) {
    bool inside = false;
    // A ring point at radius 0.6 lies in the outer circle only and ends up inside; the centre lies
    // in both, flips twice and ends up outside.
    for (const Contour& contour : Outline(glyph))
        if (InsideContour(contour, point)) inside = !inside;
    return inside;
}

engine::ui::SpritePtr ElementGlyph::Sprite(EElementGlyph glyph, int size) {
    // Clamped before the key is made, so sizes 3 and 8 share one cache entry.
    size = std::max(size, 8);
    static std::map<std::pair<int, int>, engine::ui::SpritePtr> cache;
    const auto key = std::make_pair(static_cast<int>(glyph), size);
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    // Four by four samples per pixel give the edges their softness; the picture is white, its
    // alpha the covered share of the pixel. Row 0 is the top row.
    constexpr int Samples = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u, 0);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            int covered = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const float x = (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / Samples) /
                                    static_cast<float>(size);
                    const float y = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / Samples) /
                                    static_cast<float>(size);
                    // Maps 0..1 to -1..1 and turns y over, because rows count downwards while the
                    // outlines point up: at size 8 the first sample row has y 0.015625 and lands
                    // at 0.96875.
                    if (Contains(glyph, {x * 2.0f - 1.0f, 1.0f - y * 2.0f})) ++covered;
                }
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                                           static_cast<std::size_t>(column)) *
                                          4u];
            pixel[0] = pixel[1] = pixel[2] = 255;
            // Eight of the 16 samples covered give 127.5, which rounds to 128; all 16 give 255.
            pixel[3] =
                static_cast<std::uint8_t>(std::lround(255.0f * static_cast<float>(covered) / (Samples * Samples)));
        }
    }
    auto sprite = engine::ui::Sprite::FromTexture(engine::render::Texture::Create(size, size, pixels));
    cache.emplace(key, sprite);
    return sprite;
}

} // namespace zem::quellar::view
