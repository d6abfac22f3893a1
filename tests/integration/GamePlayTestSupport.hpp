#pragma once
// For the whole-game tests that play levels made by hand: an ally record, and a finger's drag on
// the gameplay input panel through the scripted touch pointer.
#include "engine/ui/RectTransformUtility.hpp"
#include "game/model/data/AllyObjectData.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <glm/geometric.hpp>

namespace zem::quellar::menutest {

// A sphere-shaped ally of `element` at (x, y).
inline model::data::AllyObjectData SphereAlly(model::data::EAllyType type, model::data::EElementalType element, float x,
                                              float y) {
    model::data::AllyObjectData ally;
    ally.AllyType = type;
    ally.ElementalType = element;
    ally.ShapeType = model::data::EAllyShapeType::Sphere;
    ally.Position = {x, y, 0.0f};
    return ally;
}

// A drag of `length` pixels towards `direction` (world and screen share their axes) on the part
// of the input panel the element buttons leave free, one move a frame.
inline void DragOnPanel(GameRun& run, glm::vec2 direction, float length = 90.0f) {
    auto& input = run.InScene<view::InputFacade>("gameplay");
    const engine::Rect panel = engine::ui::RectTransformUtility::ScreenRect(*input.InputPanel);
    const bool buttonsLeft = input.Elements()->ElementsSide() == model::remote::EElementsSide::Left;
    const glm::vec2 from{panel.X + panel.Width * (buttonsLeft ? 0.7f : 0.3f), panel.Y + panel.Height * 0.45f};
    const glm::vec2 to = from + glm::normalize(direction) * length;
    run.touch.Down(0, from);
    run.Frames(1);
    for (int step = 1; step <= 4; ++step) {
        run.touch.MoveTo(0, from + (to - from) * (static_cast<float>(step) / 4.0f));
        run.Frames(1);
    }
    run.touch.Up(0, to);
    run.Frames(1);
}

} // namespace zem::quellar::menutest
