/*
 * Describes shapes as signed distance functions and turns them into coverage sprites, kept in one
 * cache for the life of the process. A public maker first brings its arguments into range, then
 * looks them up through Cached, and only on a miss calls Rasterise, which sets up a deferred
 * texture. The distance function runs later, when that texture is painted. White skips the
 * painting and borrows the glyph atlas.
 */
#include "engine/ui/ProceduralSprites.hpp"

#include "engine/ui/Font.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace engine::ui {

namespace {

// The map orders keys field by field. A NaN in C would break that order, so the makers replace
// non-finite values before building a key.
struct Key {
    int Kind;
    int A;
    int B;
    float C;
    auto operator<=>(const Key&) const = default;
};

std::map<Key, SpritePtr>& Cache() {
    // Never destroyed, like the glyph atlas: textures must not be freed during static destruction.
    static auto* cache = new std::map<Key, SpritePtr>;
    return *cache;
}

// Icons use their IconKind value as Kind, so the shapes start at 100 to stay apart from them; icon
// values must remain below that.
enum : int { KindRoundedRect = 100, KindCircle, KindRing, KindArrow, KindWhite };

// Signed distances in pixels: negative inside.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
    // gives 1.3, cut to 1, and a distance of 5. The floor of 1e-12 avoids dividing by zero when
    // both ends coincide.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// flips at each edge crossed by a horizontal ray from p, so an odd number of crossings means
// inside, whichever way the points wind. Neighbouring points must differ, since the projection
// divides by the edge's squared length.
float PolygonDistance(glm::vec2 p, std::span<const glm::vec2> poly) {
    float d = glm::dot(p - poly[0], p - poly[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i, ++i) {
        const glm::vec2 e = poly[j] - poly[i];
        const glm::vec2 w = p - poly[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= poly[i].y, c2 = p.y<poly[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float BoxDistance(glm::vec2 p, glm::vec2 low, glm::vec2 high) {
    const glm::vec2 center = (low + high) * 0.5f, half = (high - low) * 0.5f;
    // For a box from (0,0) to (10,10), the point (13,14) gives q = (3,4) and distance 5, while
    // (5,8) gives (-5,-2) and distance -2.
    const glm::vec2 q = glm::abs(p - center) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

// White pixels whose alpha is the shape's coverage (a one-pixel smooth edge).
// The shapes are white: one byte of coverage per pixel says all (a quarter of RGBA's memory).
// They are painted when first drawn (never in a run that draws nothing); shapes symmetric about
// both centre lines (discs, rings, rounded rectangles) are worked out on one quarter and mirrored.
enum class Symmetry { None, BothAxes };

// The painting lambda outlives this call, so a distance function must own or copy what it uses,
// never refer to the caller's locals.
SpritePtr Rasterise(int width, int height, std::function<float(glm::vec2)> distance, glm::vec4 border = {},
                    Symmetry symmetry = Symmetry::None) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Texture = render::Texture::CreateDeferred(
        width, height, render::TextureFormat::Alpha8,
        [width, height, distance = std::move(distance), symmetry](std::span<std::uint8_t> pixels) {
            const bool mirrored = symmetry == Symmetry::BothAxes;
            // Rounding up includes the middle line of an odd size: 5 rows work out 3, and the
            // middle one mirrors onto itself.
            const int rows = mirrored ? (height + 1) / 2 : height;
            const int cols = mirrored ? (width + 1) / 2 : width;
            auto at = [&](int row, int col) -> std::uint8_t& {
                return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(col)];
            };
            for (int row = 0; row < rows; ++row) {
                for (int col = 0; col < cols; ++col) {
                    // Rows come top first; shapes are described with y up.
                    const glm::vec2 p{static_cast<float>(col) + 0.5f, static_cast<float>(height - row) - 0.5f};
                    // Distances of -0.5, 0 and 0.5 pixels give coverage 1, 0.5 and 0, stored as
                    // 255, 128 and 0.
                    const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
                    const auto value = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
                    at(row, col) = value;
                    if (!mirrored) continue;
                    at(row, width - 1 - col) = value;
                    at(height - 1 - row, col) = value;
                    at(height - 1 - row, width - 1 - col) = value;
                }
            }
        });
    sprite->Border = border;
    return sprite;
}

SpritePtr Cached(const Key& key, const std::function<SpritePtr()>& make) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    SpritePtr sprite = make();
    cache.emplace(key, sprite);
    return sprite;
}

// Points are fractions of the icon size s, with y up. The minimum of two distances joins the
// shapes, and subtracting half the line width turns a bare segment into a stroke with round ends:
// at s = 50 the stroke is 6 pixels wide.
float IconDistance(IconKind kind, glm::vec2 p, float s) {
    auto at = [s](float x, float y) { return glm::vec2(x * s, y * s); };
    const float line = 0.12f * s; // stroke width of line icons
    switch (kind) {
    case IconKind::Check:
        return std::min(SegmentDistance(p, at(0.18f, 0.52f), at(0.42f, 0.28f)),
                        SegmentDistance(p, at(0.42f, 0.28f), at(0.82f, 0.74f))) -
               line * 0.5f;
    case IconKind::Cross:
        return std::min(SegmentDistance(p, at(0.22f, 0.22f), at(0.78f, 0.78f)),
                        SegmentDistance(p, at(0.22f, 0.78f), at(0.78f, 0.22f))) -
               line * 0.5f;
    case IconKind::Back:
        return std::min(SegmentDistance(p, at(0.62f, 0.2f), at(0.34f, 0.5f)),
                        SegmentDistance(p, at(0.34f, 0.5f), at(0.62f, 0.8f))) -
               line * 0.5f;
    case IconKind::Plus:
        return std::min(SegmentDistance(p, at(0.2f, 0.5f), at(0.8f, 0.5f)),
                        SegmentDistance(p, at(0.5f, 0.2f), at(0.5f, 0.8f))) -
               line * 0.5f;
    case IconKind::Minus: return SegmentDistance(p, at(0.2f, 0.5f), at(0.8f, 0.5f)) - line * 0.5f;
    case IconKind::Pause:
        return std::min(BoxDistance(p, at(0.26f, 0.2f), at(0.42f, 0.8f)),
                        BoxDistance(p, at(0.58f, 0.2f), at(0.74f, 0.8f)));
    case IconKind::Play: {
        const glm::vec2 tri[3] = {at(0.28f, 0.18f), at(0.28f, 0.82f), at(0.84f, 0.5f)};
        return PolygonDistance(p, tri);
    }
    case IconKind::Star: {
        glm::vec2 star[10];
        const float pi = 3.14159265358979f;
        for (int i = 0; i < 10; ++i) {
            // Even points are tips and odd ones notches, 36 degrees apart, starting with a tip
            // straight up.
            const float radius = (i % 2 == 0 ? 0.48f : 0.2f) * s;
            const float angle = pi / 2.0f + static_cast<float>(i) * pi / 5.0f;
            star[i] = at(0.5f, 0.5f) + glm::vec2(std::cos(angle), std::sin(angle)) * radius;
        }
        return PolygonDistance(p, star);
    }
    }
    // A kind without a case is far outside everywhere and paints fully transparent.
    return 1e9f;
}

} // namespace

SpritePtr ProceduralSprites::RoundedRect(int width, int height, float radius) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Cleaned up before the key is built, so requests for the same final shape share one sprite: a
    // 40 by 20 rectangle asked for radius 15 or 12 gets 10 both times.
    radius =
        std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, static_cast<float>(std::min(width, height)) * 0.5f);
    return Cached({KindRoundedRect, width, height, radius}, [=] {
        const glm::vec2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
        // Rounded up so the whole curve lies within the border and slicing stretches only straight
        // edges: radius 6.5 gives 7.
        const float border = std::ceil(radius);
        return Rasterise(
            width, height,
            [=](glm::vec2 p) {
                const glm::vec2 q = glm::abs(p - half) - (half - glm::vec2(radius));
                return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            glm::vec4(border), Symmetry::BothAxes);
    });
}

SpritePtr ProceduralSprites::Circle(int diameter) {
    diameter = std::max(diameter, 1);
    return Cached({KindCircle, diameter, 0, 0.0f}, [=] {
        const float r = static_cast<float>(diameter) * 0.5f;
        return Rasterise(
            diameter, diameter, [=](glm::vec2 p) { return glm::length(p - glm::vec2(r)) - r; }, {}, Symmetry::BothAxes);
    });
}

SpritePtr ProceduralSprites::Ring(int diameter, float thickness) {
    diameter = std::max(diameter, 1);
    // With a diameter of at least 1 the upper bound never falls below 0.5, as std::clamp requires.
    thickness = std::clamp(std::isfinite(thickness) ? thickness : 1.0f, 0.5f, static_cast<float>(diameter) * 0.5f);
    return Cached({KindRing, diameter, 0, thickness}, [=] {
        const float r = static_cast<float>(diameter) * 0.5f;
        return Rasterise(
            diameter, diameter,
            [=](glm::vec2 p) {
                // Measures from the middle of the band: diameter 20 and thickness 4 put it at
                // radius 8, covering 6 to 10.
                return std::abs(glm::length(p - glm::vec2(r)) - (r - thickness * 0.5f)) - thickness * 0.5f;
            },
            {}, Symmetry::BothAxes);
    });
}

SpritePtr ProceduralSprites::Arrow(int size) {
    size = std::max(size, 1);
    return Cached({KindArrow, size, 0, 0.0f}, [=] {
        const float s = static_cast<float>(size);
        return Rasterise(size, size, [=](glm::vec2 p) {
            const glm::vec2 head[3] = {{0.5f * s, 0.96f * s}, {0.08f * s, 0.5f * s}, {0.92f * s, 0.5f * s}};
            // The shaft reaches 0.52, slightly into the head that starts at 0.5, so no seam shows
            // between them.
            return std::min(PolygonDistance(p, head), BoxDistance(p, {0.36f * s, 0.04f * s}, {0.64f * s, 0.52f * s}));
        });
    });
}

SpritePtr ProceduralSprites::Icon(IconKind kind, int size) {
    size = std::max(size, 1);
    return Cached({static_cast<int>(kind), size, 0, 0.0f}, [=] {
        const float s = static_cast<float>(size);
        return Rasterise(size, size, [=](glm::vec2 p) { return IconDistance(kind, p, s); });
    });
}

SpritePtr ProceduralSprites::White() {
    return Cached({KindWhite, 1, 1, 0.0f}, [] {
        // The glyph atlas's white spot: white images then batch with text and each other.
        auto sprite = std::make_shared<Sprite>();
        sprite->Texture = Font::Atlas();
        sprite->Uv = Font::WhiteUv();
        return SpritePtr(sprite);
    });
}

// Counts sprites made so far, painted or not, including the white one.
std::size_t ProceduralSprites::CachedCount() {
    return Cache().size();
}

} // namespace engine::ui
