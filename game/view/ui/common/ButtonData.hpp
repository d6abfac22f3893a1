#pragma once
// ButtonData: what a menu button could show and do (a picture, a caption and the action on
// selection), for screens that build their buttons from data.
//
// Not used by the game yet: its screens lay their buttons out in content/scenes by hand. Kept for a
// screen that builds its buttons from a list (a shop, a level chooser).
#include "engine/ui/Sprite.hpp"

#include <functional>
#include <string>
#include <utility>

namespace zem::quellar::view::ui::common {

class ButtonData {
public:
    ButtonData(engine::ui::SpritePtr sprite, std::string text, std::function<void()> onSelected)
        : Sprite(std::move(sprite)),
          Text(std::move(text)),
          OnSelected(std::move(onSelected)) {}

    engine::ui::SpritePtr Sprite;
    std::string Text;
    std::function<void()> OnSelected;
};

} // namespace zem::quellar::view::ui::common
