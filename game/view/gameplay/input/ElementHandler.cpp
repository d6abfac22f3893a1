/*
 * Maps the current element to what the four element buttons show and select, and mirrors the strip
 * between the two screen sides. SetSelectedElement stores the element that GetSelectionForButton
 * and GetNextSelection later compute from, so both answer for the last element set. The arithmetic
 * relies on Water, Fire, Earth and Air being numbered 1 to 4 in that order. Nothing here writes to
 * a model: callers read the selection and pass the new element back in.
 */
#include "game/view/gameplay/input/ElementHandler.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/common/Utils.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"
#include "game/view/ui/common/ElementGlyph.hpp"

#include <algorithm>
#include <utility>

namespace zem::quellar::view {

namespace {

using model::data::EElementalType;
using model::remote::EElementsSide;

int32_t Number(EElementalType element) noexcept {
    return static_cast<int32_t>(element);
}

// Anchors `rect` (and its pivot) at one bottom corner of its parent, mirrored from the side it
// stood at, so the strip's layout is mirrored when the player moves it to the other side.
void AnchorToBottomCorner(engine::RectTransform* rect, bool right) {
    if (rect != nullptr) Utils::MirrorToSide(*rect, 0.0f, right);
}

engine::RectTransform* RectOf(engine::ui::Button* button) {
    return button != nullptr ? button->GameObject().GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

// The two side buttons keep their reading order (the one pointing left on the left) on either
// side: the button of the present side stands at the edge, switched off, the other beside it.
void ElementHandler::PlaceSideButtons(bool right) {
    engine::RectTransform* left = RectOf(LeftAlignButton);
    engine::RectTransform* rightRect = RectOf(RightAlignButton);
    if (left != nullptr && rightRect != nullptr) {
        // Both distances are read before either button moves, and sorted, so the result doesn't
        // depend on which button stood at the edge before. With distances 20 and 100, the right
        // side puts the right button at x -20 and the left one at -100; the left side gives 20 for
        // the left button and 100 for the right.
        const float a = Utils::DistanceFromSide(*left), b = Utils::DistanceFromSide(*rightRect);
        const float outer = std::min(a, b), inner = std::max(a, b);
        engine::RectTransform* atEdge = right ? rightRect : left;
        engine::RectTransform* beside = right ? left : rightRect;
        for (auto [rect, distance] : {std::pair{atEdge, outer}, std::pair{beside, inner}}) {
            AnchorToBottomCorner(rect, right);
            const glm::vec2 position = rect->AnchoredPosition();
            // Measured from a right-hand anchor, positions inside the parent have a negative x.
            // Only x is replaced; y is kept as it is after anchoring.
            rect->SetAnchoredPosition({right ? -distance : distance, position.y});
        }
    } else {
        AnchorToBottomCorner(left, right);
        AnchorToBottomCorner(rightRect, right);
    }
    // Only the button that leads to the other side can be pressed.
    if (LeftAlignButton != nullptr) LeftAlignButton->SetInteractable(right);
    if (RightAlignButton != nullptr) RightAlignButton->SetInteractable(!right);
}

void ElementHandler::Construct(GamePlayRenderers* gamePlayRenderers) {
    // A null argument keeps the renderers given earlier through SetRenderers.
    if (gamePlayRenderers != nullptr) _gamePlayRenderers = gamePlayRenderers;
}

void ElementHandler::SetSelectedElement(EElementalType value) {
    _selectedElement = value;
    if (SelectedElement != nullptr) SelectedElement->GameObject().SetActive(value != EElementalType::None);
    if (SelectedGlyph != nullptr) SelectedGlyph->GameObject().SetActive(value != EElementalType::None);
    if (value != EElementalType::None) ShowElement(SelectedElement, SelectedGlyph, value);

    // Each button has two candidates: its own number, or the next one once the current element is
    // at or below its number. For Fire (2) the three tests give Water, Earth, Air; for Air (4)
    // they give Water, Fire, Earth. This must agree with GetSelectionForButton, or a button would
    // show one element and select another.
    const int32_t current = Number(value);
    _buttonElements[0] = current < Number(EElementalType::Fire) ? EElementalType::Fire : EElementalType::Water;
    _buttonElements[1] = current < Number(EElementalType::Earth) ? EElementalType::Earth : EElementalType::Fire;
    _buttonElements[2] = current < Number(EElementalType::Air) ? EElementalType::Air : EElementalType::Earth;
    ShowElement(FirstButtonElement, FirstButtonGlyph, _buttonElements[0]);
    ShowElement(SecondButtonElement, SecondButtonGlyph, _buttonElements[1]);
    ShowElement(ThirdButtonElement, ThirdButtonGlyph, _buttonElements[2]);
}

void ElementHandler::ShowElement(engine::ui::Image* picture, engine::ui::Image* glyph, EElementalType element) {
    // Without renderers the picture keeps its present sprite, while the glyph is still updated
    // because it doesn't depend on them.
    if (picture != nullptr && _gamePlayRenderers != nullptr)
        picture->SetSprite(_gamePlayRenderers->ElementSprite(element));
    if (glyph != nullptr) glyph->SetSprite(ElementGlyph::Sprite(ElementGlyph::For(element)));
}

void ElementHandler::SetElementsSide(EElementsSide side) {
    _side = side;
    const bool right = side == EElementsSide::Right;
    if (ElementsPanel != nullptr) {
        ElementsPanel->SetAnchorMin(right ? glm::vec2(0.62f, 0.0f) : glm::vec2(0.0f, 0.0f));
        ElementsPanel->SetAnchorMax(right ? glm::vec2(1.0f, 1.0f) : glm::vec2(0.38f, 1.0f));
        // Zero offsets make the panel fill exactly the span between its anchors.
        ElementsPanel->SetOffsetMin({0.0f, 0.0f});
        ElementsPanel->SetOffsetMax({0.0f, 0.0f});
    }
    AnchorToBottomCorner(SelectedPanel, right);
    for (engine::ui::Button* button : {FirstButton, SecondButton, ThirdButton})
        if (button != nullptr) AnchorToBottomCorner(RectOf(button), right);
    PlaceSideButtons(right);
}

EElementalType ElementHandler::GetSelectionForButton(int32_t buttonNumber) const noexcept {
    // Numbers from the current element upward shift by one to skip it: with Earth (3) current,
    // buttons 1, 2, 3 give 1, 2, 4. The number isn't range-checked here, unlike in ButtonElement.
    return static_cast<EElementalType>(buttonNumber >= Number(_selectedElement) ? buttonNumber + 1 : buttonNumber);
}

EElementalType ElementHandler::GetNextSelection() const noexcept {
    // The remainder wraps the last element to the first: Air is 4 % 4 + 1 = 1, Water, while Fire
    // is 2 % 4 + 1 = 3, Earth.
    return static_cast<EElementalType>(Number(_selectedElement) % 4 + 1);
}

EElementalType ElementHandler::ButtonElement(int32_t buttonNumber) const noexcept {
    if (buttonNumber < 1 || buttonNumber > 3) return EElementalType::None;
    return _buttonElements[buttonNumber - 1];
}

} // namespace zem::quellar::view
