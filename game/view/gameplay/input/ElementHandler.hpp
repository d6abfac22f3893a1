#pragma once
// ElementHandler: the element buttons. The selected button shows the bubble's element (its live
// picture and glyph); the three other buttons show the three other elements in ascending order.
// It decides which element each button stands for, and places the button strip at the left or
// the right edge. The input facade wires the presses (InputFacade.hpp).
//
// The types Construct takes are included whole: a file that binds or adds this component needs
// them complete.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/EElementsSide.hpp"
#include "game/view/Fwd.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"

#include <cstdint>

namespace zem::quellar::view {

class ElementHandler final : public engine::Component {
public:
    // The pictures come from the scene's GamePlayRenderers when one is bound, else from the one
    // the scene builder set.
    void Construct(GamePlayRenderers* gamePlayRenderers);
    void SetRenderers(GamePlayRenderers& gamePlayRenderers) noexcept { _gamePlayRenderers = &gamePlayRenderers; }

    // Set by the scene builder.
    // Direction display, shown by the push controller during a drag.
    engine::ui::CanvasGroup* DirectionCanvas = nullptr;
    // The strip that holds the element buttons.
    engine::RectTransform* ElementsPanel = nullptr;
    // Panel of the current element's button.
    engine::RectTransform* SelectedPanel = nullptr;
    engine::ui::Button* LeftAlignButton = nullptr;
    engine::ui::Button* RightAlignButton = nullptr;
    // Shows the current element; pressing it steps to the next one.
    engine::ui::Button* SelectedButton = nullptr;
    engine::ui::Button* FirstButton = nullptr;
    engine::ui::Button* SecondButton = nullptr;
    engine::ui::Button* ThirdButton = nullptr;
    // The live pictures.
    engine::ui::Image* SelectedElement = nullptr;
    engine::ui::Image* FirstButtonElement = nullptr;
    engine::ui::Image* SecondButtonElement = nullptr;
    engine::ui::Image* ThirdButtonElement = nullptr;
    // The element glyphs drawn over the pictures (optional).
    engine::ui::Image* SelectedGlyph = nullptr;
    engine::ui::Image* FirstButtonGlyph = nullptr;
    engine::ui::Image* SecondButtonGlyph = nullptr;
    engine::ui::Image* ThirdButtonGlyph = nullptr;

    // Shows `value` as current (the current picture is hidden for None) and gives the three
    // buttons the three other elements.
    void SetSelectedElement(model::data::EElementalType value);
    // Right: the strip spans 0.62..1 of the width, the buttons anchored bottom-right; Left:
    // 0..0.38, bottom-left; each button keeps its distance from the edge it stands at, so the
    // strip is mirrored. The two side buttons move along, and the one for the present side is
    // shown switched off.
    void SetElementsSide(model::remote::EElementsSide side);
    // The element button 1, 2 or 3 stands for: the three elements other than the current one,
    // in ascending order.
    model::data::EElementalType GetSelectionForButton(int32_t buttonNumber) const noexcept;
    // Water -> Fire -> Earth -> Air -> Water.
    model::data::EElementalType GetNextSelection() const noexcept;

    model::data::EElementalType SelectedElementType() const noexcept { return _selectedElement; }
    model::remote::EElementsSide ElementsSide() const noexcept { return _side; }
    // The element a button shows now (the picture set by SetSelectedElement), 1..3.
    model::data::EElementalType ButtonElement(int32_t buttonNumber) const noexcept;

private:
    void PlaceSideButtons(bool right);
    void ShowElement(engine::ui::Image* picture, engine::ui::Image* glyph, model::data::EElementalType element);

    GamePlayRenderers* _gamePlayRenderers = nullptr;
    model::data::EElementalType _selectedElement = model::data::EElementalType::Air;
    model::data::EElementalType _buttonElements[3] = {
        model::data::EElementalType::Water, model::data::EElementalType::Fire, model::data::EElementalType::Earth};
    model::remote::EElementsSide _side = model::remote::EElementsSide::Right;
};

} // namespace zem::quellar::view
