#pragma once
// ElementGlyph: the shape that stands for each element beside its colour, so that a player who
// cannot tell the colours apart still tells the elements apart. The element buttons and the
// bubbles show the same glyph for the same element: Water a drop, Fire a triangle pointing up
// (a flame), Earth a square (a stone), Air a ring (a puff of wind). Combined, None and Dark have
// none (white allies are told by their brightness, hurdles by their form).
//
// Outline() gives the glyph as closed contours in a square from -1 to 1 on both axes (y up),
// filled by the even-odd rule, so a world mesh and a UI sprite can be made from the same shape.
// Sprite() is that outline drawn white with soft edges, to be tinted by the Image's colour.
#include "engine/ui/Sprite.hpp"
#include "game/model/data/EElementalType.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace zem::quellar::view {

enum class EElementGlyph : int32_t {
    None = 0,
    Drop = 1, // Water
    Triangle = 2, // Fire
    Square = 3, // Earth
    Ring = 4, // Air
};

class ElementGlyph {
public:
    using Contour = std::vector<glm::vec2>;

    static EElementGlyph For(model::data::EElementalType element) noexcept;
    // "Drop", "Triangle", "Square", "Ring", "None".
    static std::string_view Name(EElementGlyph glyph) noexcept;
    // The glyph's contours (empty for None); made once and shared.
    static const std::vector<Contour>& Outline(EElementGlyph glyph);
    // Whether a point of the -1..1 square lies inside the glyph (even-odd over the contours).
    static bool Contains(EElementGlyph glyph, const glm::vec2& point);
    // A white picture of the glyph, `size` pixels square (at least 8), made once per glyph and
    // size and shared. None gives a fully transparent picture.
    static engine::ui::SpritePtr Sprite(EElementGlyph glyph, int size = 128);
};

} // namespace zem::quellar::view
