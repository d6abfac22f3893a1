#pragma once
// The drawing shared by the local ads service's overlay and banner: placement (engine::ui) and the
// test card (colour bars, a grey ramp and the labels that say what is being shown).
#include "engine/render/Color.hpp"
#include "engine/ui/Fwd.hpp"
#include "engine/ui/Placement.hpp"
#include "engine/ui/Sprite.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine::services::detail {

using ui::Place;
using ui::Stretch;
ui::Image& AddImage(GameObject& object, ui::SpritePtr sprite, const render::Color& colour, bool raycastTarget);
// A centred label on a new child that fills `parent`.
ui::Text& AddLabel(GameObject& parent, std::string_view text, float size, const render::Color& colour, bool bold);
// The test card inside `card` (of `size` canvas units): what a network would fill with its ad.
void PaintTestCard(GameObject& card, std::string_view format, std::string_view adUnitId, glm::vec2 size);

} // namespace engine::services::detail
