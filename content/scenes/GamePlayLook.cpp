/*
 * Builds the gameplay scene's colours, materials and glyph shapes on request. Materials and glyph
 * meshes are made at the first call and kept in function-local statics, so later calls hand back
 * the same object. ElementColor feeds both per-element material caches, so a palette change
 * reaches the glowing spheres and the shells together. Because the materials are shared, a caller
 * that wants a variation clones one first, as the scene layout does for its glow layers.
 */
#include "content/scenes/GamePlayLook.hpp"

#include "game/view/ui/common/ElementGlyph.hpp"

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

// Turns an element into a cache slot. A value outside the enum's count falls back to slot 0
// instead of reading past the array, so it shares whatever material that slot holds.
std::size_t Index(EElementalType element) {
    const auto value = static_cast<std::size_t>(element);
    return value < static_cast<std::size_t>(model::data::EElementalTypeCount) ? value : 0;
}

// Made once for the run: every ally of an element shares its material.
template <typename Make>
const MaterialPtr& PerElement(std::array<MaterialPtr, model::data::EElementalTypeCount>& cache, EElementalType element,
                              Make make) {
    // The reference points into the caller's static array, which never resizes, so it stays valid
    // after the return.
    MaterialPtr& slot = cache[Index(element)];
    if (!slot) slot = make(element);
    return slot;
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
    // None leaves the switch and shares the grey below with values that match no case.
    case EElementalType::None: break;
    }
    return {0.6f, 0.62f, 0.7f};
}

const MaterialPtr& GamePlayLook::ElementMaterial(EElementalType element) {
    static std::array<MaterialPtr, model::data::EElementalTypeCount> cache;
    // The element is passed to the lambda as an argument, not captured; make runs only while the
    // slot is empty.
    return PerElement(cache, element, [](EElementalType e) {
        // Combined is already near white, so it takes a lower glow value than the coloured
        // elements.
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
        // The low alpha works together with the Transparent flag below. The halo is cleared
        // because the sphere inside the shell already has its own from ElementMaterial.
        colour.a = 0.16f;
        auto material = Material::Glowing("Shell", colour, 0.25f, 2.2f);
        material->Transparent = true;
        material->HaloColor = Color::Clear();
        material->Lighting = 0.4f;
        return material;
    });
}

const MaterialPtr& GamePlayLook::HurdleMaterial() {
    // The lambda runs once, and all overrides are set before the pointer is stored, so no caller
    // gets a half-configured material. The other single materials follow the same pattern.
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

// Shared by the wall seams and the bubble's aiming arrow, so a change here shows on both.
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
        // BuildDarkness gives each of its clones its own alpha, from 0.9 down to 0.08, so this
        // 0.55 does not show on those layers.
        auto m = Material::Glowing("Darkness Edge", {0.55f, 0.12f, 0.85f, 0.55f}, 0.9f, 0.0f);
        m->Transparent = true;
        m->Lighting = 0.0f;
        m->HaloColor = Color::Clear();
        return m;
    }();
    return material;
}

// The solid bar uses this material directly; the faint glow behind it is a clone, which keeps the
// shared one opaque.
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

// The badge's colours are the element buttons' badge colours, so a player meets one sign.
const MaterialPtr& GamePlayLook::GlyphBadgeMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Create("Glyph Badge", {0.03f, 0.04f, 0.12f});
        m->Lighting = 0.0f;
        return m;
    }();
    return material;
}

const MaterialPtr& GamePlayLook::GlyphBadgeRimMaterial() {
    static const MaterialPtr material = [] {
        auto m = Material::Create("Glyph Badge Rim", {0.70f, 0.88f, 1.0f});
        // Half the base colour in each channel (0.70 to 0.35, 0.88 to 0.44, 1.0 to 0.5); change
        // the two together to keep the tint.
        m->Emission = Color(0.35f, 0.44f, 0.5f);
        m->Lighting = 0.0f;
        return m;
    }();
    return material;
}

engine::render::MeshPtr GamePlayLook::GlyphMesh(EElementalType element) {
    static std::map<EElementalType, engine::render::MeshPtr> cache;
    const view::EElementGlyph glyph = view::ElementGlyph::For(element);
    // Returning before the map is touched keeps glyphless elements out of the cache.
    if (glyph == view::EElementGlyph::None) return nullptr;
    auto& slot = cache[element];
    if (slot) return slot;
    // The glyph's inside, sampled on a fine grid and laid as one flat quad per run of a row: the
    // outlines have holes (the ring), which a fan could not fill. One unit across, facing -z.
    constexpr int Rows = 64;
    // 1/64 is exact in binary, so one row's top edge equals the next row's bottom edge and no
    // cracks open between them.
    constexpr float Cell = 1.0f / Rows;
    std::vector<engine::render::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Positions run from -0.5 to 0.5, so adding 0.5 gives texture coordinates from 0 to 1.
    const auto corner = [&vertices](float x, float y) {
        vertices.push_back({{x, y, 0.0f}, {0.0f, 0.0f, -1.0f}, {x + 0.5f, y + 0.5f}});
    };
    for (int row = 0; row < Rows; ++row) {
        const float y0 = -0.5f + Cell * static_cast<float>(row), y1 = y0 + Cell;
        int start = -1;
        // Runs one column past the grid, where inside is forced to false, so a run touching the
        // right edge is still closed and emitted.
        for (int column = 0; column <= Rows; ++column) {
            // Samples the cell's centre, doubled because Contains is asked in a -1 to 1 square:
            // column 0 gives -0.984375 and column 63 gives 0.984375.
            const bool inside =
                column < Rows &&
                view::ElementGlyph::Contains(
                    glyph, {2.0f * (-0.5f + Cell * (static_cast<float>(column) + 0.5f)), 2.0f * (y0 + Cell * 0.5f)});
            if (inside && start < 0) start = column;
            // The run covers start up to, but not including, this column. With columns 10 to 19
            // inside, it closes at 20 and yields one quad from x = -0.34375 to -0.1875. A row
            // through a hole yields two runs.
            if (!inside && start >= 0) {
                const float x0 = -0.5f + Cell * static_cast<float>(start),
                            x1 = -0.5f + Cell * static_cast<float>(column);
                // Must be read before the corners are added, so that base + 0 to base + 3 name
                // this quad's own vertices.
                const auto base = static_cast<std::uint32_t>(vertices.size());
                corner(x0, y0);
                corner(x1, y0);
                corner(x1, y1);
                corner(x0, y1);
                // Counter-clockwise seen from the camera at -z: 0, 2, 1 and 0, 3, 2.
                for (const std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
                start = -1;
            }
        }
    }
    slot = engine::render::Mesh::Create("Glyph", std::move(vertices), std::move(indices));
    return slot;
}

engine::ui::SpritePtr GamePlayLook::GlyphSprite(EElementalType element) {
    const view::EElementGlyph glyph = view::ElementGlyph::For(element);
    return glyph == view::EElementGlyph::None ? nullptr : view::ElementGlyph::Sprite(glyph, 128);
}

} // namespace zem::quellar::content
