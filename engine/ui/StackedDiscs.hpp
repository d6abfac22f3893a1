#pragma once
// Concentric translucent discs flattened into one picture. A soft glow built as a stack of
// faint discs (each adding a little towards the centre) costs one blended pass over its square
// per disc; painted once into an RGBA texture it looks the same and costs one pass in all, which
// is what a software rasteriser, paying per blended pixel, needs. The layers are composited as
// the overlay would draw them, in order, each with the soft edge a ProceduralSprites::Circle of
// `edgeDiameter` pixels has when drawn at the layer's size; the result is stored with straight
// (not premultiplied) colour, as the overlay blends it.
#include "engine/render/Color.hpp"
#include "engine/ui/Sprite.hpp"

#include <span>

namespace engine::ui {

struct DiscLayer {
    float Diameter = 1.0f; // as a share of the widest layer's
    render::Color Colour;
};

class StackedDiscs {
public:
    // A `diameter` x `diameter` sprite of `layers` (bottom first), the widest filling it; drawn
    // white at the widest layer's size it shows what the layers drawn one by one show. Painted
    // when first drawn; the same layers give the same (shared) sprite.
    static SpritePtr Sprite(int diameter, std::span<const DiscLayer> layers, int edgeDiameter = 256);
};

} // namespace engine::ui
