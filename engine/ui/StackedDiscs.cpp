/*
 * Builds a square sprite of concentric discs painted over one another and shares it between
 * requests with equal parameters. Sprite first looks for the parameters in the cache; on a miss it
 * creates a deferred texture whose callback computes the pixels, and stores the sprite. For each
 * texel the callback blends the layers in the order given, so later discs cover earlier ones.
 */
#include "engine/ui/StackedDiscs.hpp"

#include "engine/render/Texture.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine::ui {

namespace {

// Never destroyed, like the other shared sprites: textures must not be freed during static
// destruction.
std::map<std::vector<float>, SpritePtr>& Cache() {
    static auto* cache = new std::map<std::vector<float>, SpritePtr>;
    return *cache;
}

std::uint8_t Byte(float value) {
    // Clamping first keeps the cast from wrapping; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SpritePtr StackedDiscs::Sprite(int diameter, std::span<const DiscLayer> layers, int edgeDiameter) {
    diameter = std::max(diameter, 1);
    edgeDiameter = std::max(edgeDiameter, 1);
    // The key holds the clamped sizes and then five numbers per layer, in order. Anything else
    // that comes to affect the pixels must be added, or different sprites would share one entry.
    std::vector<float> key = {static_cast<float>(diameter), static_cast<float>(edgeDiameter)};
    float widest = 0.0f;
    for (const DiscLayer& layer : layers) {
        key.insert(key.end(), {layer.Diameter, layer.Colour.r, layer.Colour.g, layer.Colour.b, layer.Colour.a});
        widest = std::max(widest, layer.Diameter);
    }
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    // The callback needs its own copy, because a span does not own the caller's layers.
    const std::vector<DiscLayer> stack(layers.begin(), layers.end());
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->Texture = render::Texture::CreateDeferred(
        diameter, diameter, render::TextureFormat::Rgba8,
        [diameter, edgeDiameter, widest, stack](std::span<std::uint8_t> pixels) {
            // Without a layer of positive diameter nothing is drawn, and the division by the
            // widest diameter is avoided.
            if (widest <= 0.0f) return;
            const float centre = static_cast<float>(diameter) * 0.5f;
            // Discs are symmetric about both centre lines: one quarter is worked out and mirrored.
            const int half = (diameter + 1) / 2;
            for (int row = 0; row < half; ++row) {
                for (int col = 0; col < half; ++col) {
                    const glm::vec2 p{static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f};
                    const float distance = glm::length(p - glm::vec2(centre));
                    // Premultiplied colour and coverage, drawn over in order.
                    glm::vec3 colour(0.0f);
                    float alpha = 0.0f;
                    for (const DiscLayer& layer : stack) {
                        // Layer diameters are relative: the widest one fills the texture. For a
                        // 64-pixel sprite with layers 10 and 5, the radii are 32 and 16.
                        const float radius = centre * layer.Diameter / widest;
                        // A Circle(edgeDiameter) drawn at this layer's size: a one-texel edge of it.
                        const float edge = std::max(2.0f * radius / static_cast<float>(edgeDiameter), 1e-3f);
                        // Coverage is one half on the radius and falls from 1 to 0 across the edge
                        // width. With radius 16 and edge 1, it is 1 at distance 15.5 and 0 at
                        // 16.5.
                        const float coverage = std::clamp(0.5f - (distance - radius) / edge, 0.0f, 1.0f);
                        const float a = layer.Colour.a * coverage;
                        colour = glm::vec3(layer.Colour.r, layer.Colour.g, layer.Colour.b) * a + colour * (1.0f - a);
                        alpha = a + alpha * (1.0f - a);
                    }
                    // The blend weights colour by alpha, so it is divided out before storing:
                    // half-covered white is 0.5 / 0.5 = 1, not grey. Empty texels skip the
                    // division.
                    const glm::vec3 straight = alpha > 0.0f ? colour / alpha : glm::vec3(0.0f);
                    const std::uint8_t texel[4] = {Byte(straight.r), Byte(straight.g), Byte(straight.b), Byte(alpha)};
                    // With an odd diameter the middle row and column mirror onto themselves and
                    // are simply written twice with the same texel.
                    for (const int y : {row, diameter - 1 - row})
                        for (const int x : {col, diameter - 1 - col})
                            std::copy(texel, texel + 4,
                                      pixels.begin() + (static_cast<std::ptrdiff_t>(y) * diameter + x) * 4);
                }
            }
        });
    cache.emplace(std::move(key), sprite);
    return sprite;
}

} // namespace engine::ui
