#pragma once
// MainHubCardLook: a mode card of the main menu shows when its button can no longer start
// anything (the campaign with every level done): a slate card in place of its colour, a check in
// place of its icon, and a line saying so in place of the card's subtitle. The button's own
// disabled tint only darkened the card a little, and it still looked like one to tap.
// It follows the button's interactable state, whoever sets it; checking it costs a bool a frame.
#include "engine/render/Color.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/ui/Fwd.hpp"
#include "engine/ui/Sprite.hpp"

#include <string>

namespace zem::quellar::content {

class MainHubCardLook final : public engine::Component {
public:
    struct Look {
        engine::render::Color Body;
        engine::ui::SpritePtr Icon;
        std::string About;
    };

    // Authored.
    engine::ui::Button* Button = nullptr;
    engine::ui::Image* Body = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* About = nullptr;
    Look Open;
    Look Done;

    bool ShowsDone() const noexcept { return _showsDone; }

    void Update() override;

private:
    void Apply(const Look& look);

    bool _showsDone = false;
};

} // namespace zem::quellar::content
