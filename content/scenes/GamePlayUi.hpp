#pragma once
// GamePlayUi: small building blocks for the gameplay screens (canvas units of the 1080 x 1920
// reference): placing rectangles, decorations that never take pointer events (the input panel
// lies under the HUD and must keep getting its drags), pills, labels and buttons.
#include "engine/render/Color.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "engine/ui/Placement.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"

#include <glm/vec2.hpp>

#include <string_view>

namespace zem::quellar::content::ui {

using engine::render::Color;

Color WithAlpha(Color colour, float alpha);
using engine::ui::Place;
using engine::ui::Stretch;
engine::GameObject& Child(engine::Transform& parent, std::string_view name);
engine::ui::Image& Decoration(engine::GameObject& object, engine::ui::SpritePtr sprite, const Color& colour);
// A rounded panel sliced so its corners stay round at any size.
engine::ui::Image& Pill(engine::GameObject& object, float radius, const Color& colour);
engine::ui::Text& Label(engine::GameObject& object, std::string_view text, float size, const Color& colour,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter, bool bold = true);
// A pill button with a caption; `caption` (when given) receives the label.
engine::ui::Button& PillButton(engine::Transform& parent, std::string_view name, std::string_view text,
                               glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, const Color& colour,
                               engine::ui::Text** caption = nullptr, float fontSize = 60.0f);

} // namespace zem::quellar::content::ui
