#pragma once
// GamePlayLook: the gameplay scene's palette and shared looks: the element colours and
// materials, the hurdle and darkness materials, and the element glyphs of view::ElementGlyph (a
// shape per element, so that a player who cannot tell the colours apart still tells the elements
// apart) as flat meshes for the player bubble and as sprites for the HUD panels.
#include "engine/render/Color.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/model/data/EElementalType.hpp"

namespace zem::quellar::content {

class GamePlayLook {
public:
    using EElementalType = model::data::EElementalType;

    // The colour an element glows in (None: a neutral grey; Combined: white; Dark: violet).
    static engine::render::Color ElementColor(EElementalType element);
    // The shared glowing material of an element (one per element for the run).
    static const engine::render::MaterialPtr& ElementMaterial(EElementalType element);
    // The translucent shell around the player bubble and the allies, in the element's colour.
    static const engine::render::MaterialPtr& ShellMaterial(EElementalType element);

    static const engine::render::MaterialPtr& HurdleMaterial();
    static const engine::render::MaterialPtr& DarkArrowMaterial();
    static const engine::render::MaterialPtr& WallMaterial();
    static const engine::render::MaterialPtr& WallLightMaterial();
    static const engine::render::MaterialPtr& DarknessMaterial();
    static const engine::render::MaterialPtr& DarknessEdgeMaterial();
    static const engine::render::MaterialPtr& EndLineMaterial();
    static const engine::render::MaterialPtr& GlyphMaterial();
    // The dark badge an ally carries its glyph on, and the badge's light rim.
    static const engine::render::MaterialPtr& GlyphBadgeMaterial();
    static const engine::render::MaterialPtr& GlyphBadgeRimMaterial();

    // A flat glyph facing the camera (-z), `size` units across; null without a glyph.
    static engine::render::MeshPtr GlyphMesh(EElementalType element);
    // The glyph as a white sprite (tint it with Image colour); null without a glyph.
    static engine::ui::SpritePtr GlyphSprite(EElementalType element);
};

} // namespace zem::quellar::content
