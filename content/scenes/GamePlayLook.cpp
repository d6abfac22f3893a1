#include "content/scenes/GamePlayLook.hpp"

#include "engine/render/Texture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

namespace zem::quellar::content {

namespace {

using engine::render::Color;
using engine::render::Material;
using engine::render::MaterialPtr;
using EElementalType = model::data::EElementalType;

constexpr float Pi = 3.14159265f;

std::size_t Index(EElementalType element) {
    const auto value = static_cast<std::size_t>(element);
    return value < static_cast<std::size_t>(model::data::EElementalTypeCount) ? value : 0;
}

// Made once for the run: every ally of an element shares its material.
template <typename Make>
const MaterialPtr& PerElement(std::array<MaterialPtr, model::data::EElementalTypeCount>& cache, EElementalType element,
                              Make make) {
    MaterialPtr& slot = cache[Index(element)];
    if (!slot) slot = make(element);
    return slot;
}

std::vector<glm::vec2> Drop() {
    // A teardrop with its tip at the top: x = sin t sin(t/2), y = cos t, walked counter-clockwise
    // (seen from the camera, x right and y up).
    std::vector<glm::vec2> points;
    constexpr int Steps = 40;
    for (int i = Steps; i > 0; --i) {
        const float t = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(Steps);
        points.push_back({0.46f * std::sin(t) * std::sin(t * 0.5f), 0.06f + 0.48f * std::cos(t)});
    }
    return points;
}

std::vector<glm::vec2> Flame() { return {{0.0f, 0.5f}, {-0.45f, -0.38f}, {0.45f, -0.38f}}; }

std::vector<glm::vec2> Square() { return {{-0.38f, -0.38f}, {0.38f, -0.38f}, {0.38f, 0.38f}, {-0.38f, 0.38f}}; }

std::vector<glm::vec2> Star4() {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 8; ++i) {
        const float a = Pi * 0.5f + Pi * 0.25f * static_cast<float>(i);
        const float r = (i % 2 == 0) ? 0.5f : 0.17f;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

bool InsidePolygon(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

} // namespace

Color GamePlayLook::ElementColor(EElementalType element) {
    switch (element) {
    case EElementalType::Water: return {0.18f, 0.55f, 1.0f};
    case EElementalType::Fire: return {1.0f, 0.33f, 0.12f};
    case EElementalType::Earth: return {0.24f, 0.86f, 0.34f};
    case EElementalType::Air: return {1.0f, 0.86f, 0.18f};
    case EElementalType::Combined: return {0.93f, 0.95f, 1.0f};
    case EElementalType::Dark: return {0.62f, 0.16f, 0.86f};
    case EElementalType::None: break;
    }
    return {0.6f, 0.62f, 0.7f};
}

const MaterialPtr& GamePlayLook::ElementMaterial(EElementalType element) {
    static std::array<MaterialPtr, model::data::EElementalTypeCount> cache;
    return PerElement(cache, element, [](EElementalType e) {
        const bool white = e == EElementalType::Combined;
        auto material = Material::Glowing("Element", ElementColor(e), white ? 0.22f : 0.42f, 1.5f);
        material->HaloColor.a = 0.45f;
        material->HaloScale = 1.9f;
        return material;
    });
}

const MaterialPtr& GamePlayLook::ShellMaterial(EElementalType element) {
    static std::array<MaterialPtr, model::data::EElementalTypeCount> cache;
    return PerElement(cache, element, [](EElementalType e) {
        Color colour = ElementColor(e);
        colour.a = 0.16f;
        auto material = Material::Glowing("Shell", colour, 0.25f, 2.2f);
        material->Transparent = true;
        material->HaloColor = Color::Clear();
        material->Lighting = 0.4f;
        return material;
    });
}

const MaterialPtr& GamePlayLook::HurdleMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Glowing("Hurdle", {0.86f, 0.18f, 0.62f}, 0.55f, 1.6f);
        m->HaloColor = Color(0.9f, 0.15f, 0.6f, 0.3f);
        return m;
    }();
    return material;
}

const MaterialPtr& GamePlayLook::DarkArrowMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Glowing("Dark Arrow", {0.30f, 0.06f, 0.42f}, 0.35f, 2.4f);
        m->FresnelColor = Color(0.85f, 0.4f, 1.0f);
        m->HaloColor = Color(0.55f, 0.1f, 0.85f, 0.45f);
        return m;
    }();
    return material;
}

const MaterialPtr& GamePlayLook::WallMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Glowing("Wall", {0.16f, 0.19f, 0.36f}, 0.25f, 0.9f);
        m->HaloColor = Color::Clear();
        return m;
    }();
    return material;
}

const MaterialPtr& GamePlayLook::WallLightMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Glowing("Wall Light", {0.45f, 0.8f, 1.0f}, 0.9f, 0.6f);
        m->Lighting = 0.2f;
        m->HaloColor = Color(0.35f, 0.7f, 1.0f, 0.25f);
        return m;
    }();
    return material;
}

const MaterialPtr& GamePlayLook::DarknessMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Create("Darkness", {0.02f, 0.0f, 0.05f});
        m->Emission = Color(0.03f, 0.0f, 0.06f);
        m->Lighting = 0.0f;
        return m;
    }();
    return material;
}

const MaterialPtr& GamePlayLook::DarknessEdgeMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Glowing("Darkness Edge", {0.55f, 0.12f, 0.85f, 0.55f}, 0.9f, 0.0f);
        m->Transparent = true;
        m->Lighting = 0.0f;
        m->HaloColor = Color::Clear();
        return m;
    }();
    return material;
}

const MaterialPtr& GamePlayLook::EndLineMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Glowing("End Line", {1.0f, 0.84f, 0.35f}, 0.9f, 1.0f);
        m->Lighting = 0.3f;
        m->HaloColor = Color::Clear();
        return m;
    }();
    return material;
}

const MaterialPtr& GamePlayLook::GlyphMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Create("Glyph", {1.0f, 1.0f, 1.0f});
        m->Emission = Color(0.9f, 0.9f, 0.9f);
        m->Lighting = 0.0f;
        return m;
    }();
    return material;
}

const std::vector<glm::vec2>& GamePlayLook::GlyphOutline(EElementalType element) {
    static const std::vector<glm::vec2> none;
    static const std::vector<glm::vec2> drop = Drop(), flame = Flame(), square = Square(), star = Star4();
    switch (element) {
    case EElementalType::Water: return drop;
    case EElementalType::Fire: return flame;
    case EElementalType::Earth: return square;
    case EElementalType::Air: return star;
    default: return none;
    }
}

engine::render::MeshPtr GamePlayLook::GlyphMesh(EElementalType element) {
    static std::map<EElementalType, engine::render::MeshPtr> cache;
    const auto& outline = GlyphOutline(element);
    if (outline.empty()) return nullptr;
    auto& slot = cache[element];
    if (slot) return slot;
    // A fan from the centre: every outline here is star-shaped about its centre.
    std::vector<engine::render::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.push_back({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.5f, 0.5f}});
    for (const glm::vec2 p : outline) vertices.push_back({{p.x, p.y, 0.0f}, {0.0f, 0.0f, -1.0f}, {p.x + 0.5f, p.y + 0.5f}});
    const auto n = static_cast<std::uint32_t>(outline.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        // Counter-clockwise seen from -z (the camera): centre, next, this.
        indices.push_back(0);
        indices.push_back(1 + (i + 1) % n);
        indices.push_back(1 + i);
    }
    slot = engine::render::Mesh::Create("Glyph", std::move(vertices), std::move(indices));
    return slot;
}

engine::ui::SpritePtr GamePlayLook::GlyphSprite(EElementalType element) {
    static std::map<EElementalType, engine::ui::SpritePtr> cache;
    const auto& outline = GlyphOutline(element);
    if (outline.empty()) return nullptr;
    auto& slot = cache[element];
    if (slot) return slot;
    constexpr int Size = 96, Samples = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Size * Size * 4), 0);
    for (int row = 0; row < Size; ++row) {
        for (int column = 0; column < Size; ++column) {
            int hits = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    // Texture rows run top first; outline y runs up.
                    const glm::vec2 p{(static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / Samples) / Size - 0.5f,
                                      0.5f - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / Samples) / Size};
                    if (InsidePolygon(outline, p * 1.04f)) ++hits;
                }
            const auto offset = static_cast<std::size_t>((row * Size + column) * 4);
            pixels[offset] = pixels[offset + 1] = pixels[offset + 2] = 255;
            pixels[offset + 3] = static_cast<std::uint8_t>(hits * 255 / (Samples * Samples));
        }
    }
    slot = engine::ui::Sprite::FromTexture(engine::render::Texture::Create(Size, Size, pixels));
    return slot;
}

} // namespace zem::quellar::content
