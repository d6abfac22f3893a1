/*
 * Looks up an element's picture either as the whole shared texture or as a sprite cut to one cell
 * of it. SetPictures has to run first, as until then both lookups give null for every element.
 */
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"

#include <cstddef>

namespace zem::quellar::view {

namespace {

using model::data::EElementalType;

// The cell of an element in the sprite list (Water 0 .. Air 3, Combined 4, Dark 5), -1 for None.
int CellOf(EElementalType element) noexcept {
    switch (element) {
    case EElementalType::Water: return 0;
    case EElementalType::Fire: return 1;
    case EElementalType::Earth: return 2;
    case EElementalType::Air: return 3;
    case EElementalType::Combined: return 4;
    case EElementalType::Dark: return 5;
    default: return -1;
    }
}

} // namespace

// Combined has no member of its own name and uses White.
engine::render::RenderTexturePtr GamePlayRenderers::ElementRenderer(EElementalType elementalType) const {
    switch (elementalType) {
    case EElementalType::Water: return Water;
    case EElementalType::Fire: return Fire;
    case EElementalType::Earth: return Earth;
    case EElementalType::Air: return Air;
    case EElementalType::Combined: return White;
    case EElementalType::Dark: return Dark;
    default: return nullptr;
    }
}

engine::ui::SpritePtr GamePlayRenderers::ElementSprite(EElementalType elementalType) const {
    const int cell = CellOf(elementalType);
    // The sign is tested before the cast, since -1 as an unsigned index would lie far outside the
    // array.
    return cell < 0 ? nullptr : _sprites[static_cast<std::size_t>(cell)];
}

void GamePlayRenderers::SetPictures(engine::render::RenderTexturePtr texture,
                                    const std::array<engine::Rect, 6>& cells) {
    Water = Fire = Earth = Air = White = Dark = texture;
    // The cells must come in CellOf's order, or elements would show each other's bubbles. Each
    // gets its own sprite because the Uv differs while the texture is shared.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto sprite = std::make_shared<engine::ui::Sprite>();
        sprite->Texture = texture;
        sprite->Uv = cells[i];
        _sprites[i] = std::move(sprite);
    }
}

} // namespace zem::quellar::view
