#pragma once
// ElementPicturesLayout: the small studio that films the element pictures of the gameplay screen.
// Far to the side of the shaft, where the world camera never looks, six bubbles (Water, Fire,
// Earth, Air, White, Dark) hang in a row on a layer of their own, each gently breathing; one
// orthographic camera that sees only that layer draws the row into one 768 x 128 render texture,
// a 128-pixel cell per bubble, before the screen is drawn. The element buttons and the tutorial
// panels show the cells (GamePlayRenderers::ElementSprite).
#include "engine/runtime/Fwd.hpp"
#include "game/view/Fwd.hpp"

#include <cstdint>

namespace zem::quellar::content {

class ElementPicturesLayout {
public:
    // The layer only the picture camera draws.
    static constexpr std::int32_t PictureLayer = 30;
    // Where the studio stands (world units): far beyond any shaft's walls.
    static constexpr float StudioX = -5000.0f;

    // Builds the studio at the root of the scene being built and returns its renderers.
    static view::GamePlayRenderers& Build();
};

} // namespace zem::quellar::content
