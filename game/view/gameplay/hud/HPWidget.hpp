#pragma once
// HPWidget: a health bar with its number. The fill runs from 0 to 1; the background is tinted by
// the element of whatever the health belongs to (the player's health bar keeps its authored tint,
// the ally bar takes the ally's element). Visible fades the whole widget through its group.
#include "engine/runtime/Component.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/data/EElementalType.hpp"

#include <cstdint>

namespace zem::quellar::view {

class HPWidget final : public engine::Component {
public:
    engine::ui::CanvasGroup* FadeGroup = nullptr;
    engine::ui::Text* HealthLabel = nullptr;
    engine::ui::Image* HealthFill = nullptr;
    engine::ui::Image* Background = nullptr;

    // Shows `cur` as a whole number and fills the bar to `fill` (0..1).
    void SetHealth(int32_t cur, float fill);
    // `cur` truncated toward zero, filled to cur / total (0 when total is 0).
    void SetHealth(float cur, float total);
    void SetVisible(bool visible);
    // Tints the background by element; None and Dark keep the present tint.
    void SetCollor(model::data::EElementalType elementalType);

    // What the widget shows now (tests and the run report read it).
    int32_t ShownHealth() const noexcept { return _shownHealth; }
    bool IsVisible() const noexcept { return _visible; }

private:
    int32_t _shownHealth = 0;
    bool _visible = true;
};

} // namespace zem::quellar::view
