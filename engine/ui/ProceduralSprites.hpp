#pragma once
// Sprites drawn in code (white with anti-aliased edges, to be tinted by the Image's colour), so
// the game ships no picture files. Each is made once per set of parameters and shared.
#include "engine/ui/Sprite.hpp"

#include <cstdint>

namespace engine::ui {

enum class IconKind : std::uint8_t { Check, Cross, Star, Play, Back, Plus, Minus, Pause };

class ProceduralSprites {
public:
    // A rounded rectangle whose border is the corner radius: use it with ImageType::Sliced to
    // get panels and buttons of any size with round corners. Sizes are pixels (at least 1);
    // the radius is clamped to half the smaller side.
    static SpritePtr RoundedRect(int width, int height, float radius);
    // A filled disc of the given diameter.
    static SpritePtr Circle(int diameter);
    // A ring (circle outline) of the given outer diameter and line thickness.
    static SpritePtr Ring(int diameter, float thickness);
    // An arrow pointing up (head and shaft) in a size x size square.
    static SpritePtr Arrow(int size);
    // A simple icon in a size x size square.
    static SpritePtr Icon(IconKind kind, int size);
    // Plain white (a spot of the glyph atlas, so it batches with text and plain images).
    static SpritePtr White();

    // Shared sprites made so far (for tests and diagnostics).
    static std::size_t CachedCount();
};

} // namespace engine::ui
