#pragma once
// GamePlayRenderers: the live pictures of a bubble of each element, shown on the element buttons
// and the tutorial panels. One small camera, far from the shaft, looks at a row of six slowly
// turning bubbles (Water, Fire, Earth, Air, White, Dark) and draws them into one render texture,
// a cell per bubble; so the pictures cost one small pass a frame whatever shows them. The scene
// builder sets the texture and the cell layout (content/scenes/GamePlayInputLayout.cpp).
#include "engine/render/Fwd.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Rect.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/model/data/EElementalType.hpp"

#include <array>

namespace zem::quellar::view {

class GamePlayRenderers final : public engine::Component {
public:
    // The render texture that holds each element's picture (all six share one texture; see
    // ElementSprite for the part that shows one bubble).
    engine::render::RenderTexturePtr Water, Fire, Earth, Air, White, Dark;
    // The camera that draws the pictures (disabled while nothing shows them).
    engine::render::Camera* PictureCamera = nullptr;

    // Water -> Water, Fire -> Fire, Earth -> Earth, Air -> Air, Combined -> White, Dark -> Dark,
    // None -> null.
    engine::render::RenderTexturePtr ElementRenderer(model::data::EElementalType elementalType) const;
    // The part of the element's render texture that shows its bubble (null for None).
    engine::ui::SpritePtr ElementSprite(model::data::EElementalType elementalType) const;

    // Scene set-up: the shared texture and each element's cell in it (uv fractions).
    void SetPictures(engine::render::RenderTexturePtr texture, const std::array<engine::Rect, 6>& cells);

private:
    // Sprites in the order Water, Fire, Earth, Air, Combined, Dark.
    std::array<engine::ui::SpritePtr, 6> _sprites{};
};

} // namespace zem::quellar::view
