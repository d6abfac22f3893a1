/*
 * Shows and hides the gameplay input by switching its game object on and off, and reports where
 * the panel and the element buttons lie. The rectangles come from WindowPoints, and a missing
 * panel or button gives an empty one instead of an error.
 */
#include "game/view/InputFacade.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "game/view/ElementHandler.hpp"
#include "game/view/PusherHandler.hpp"
#include "game/view/TapperHandler.hpp"
#include "game/view/WindowPoints.hpp"

namespace zem::quellar::view {

void InputFacade::Show() {
    // Reset comes before activation, so the swipe images are already transparent when the panel
    // appears.
    if (_pusherHandler != nullptr) _pusherHandler->Reset();
    GameObject().SetActive(true);
}

void InputFacade::Hide() { GameObject().SetActive(false); }

// Tests the whole hierarchy: an inactive parent makes this false even after Show.
bool InputFacade::IsShown() const { return GameObject().ActiveInHierarchy(); }

engine::Rect InputFacade::InputPanelRect() const {
    return InputPanel != nullptr ? WindowPoints::RectOf(*InputPanel) : engine::Rect{};
}

// The order is fixed: selected, first, second, third. A missing button leaves an empty rectangle
// in its slot, so the later indices do not shift.
std::array<engine::Rect, 4> InputFacade::ElementButtonRects() const {
    std::array<engine::Rect, 4> rects{};
    if (_elementHandler == nullptr) return rects;
    const engine::ui::Button* buttons[4] = {_elementHandler->SelectedButton, _elementHandler->FirstButton,
                                            _elementHandler->SecondButton, _elementHandler->ThirdButton};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (buttons[i] == nullptr) continue;
        if (const auto* rect = buttons[i]->GameObject().GetComponent<engine::RectTransform>())
            rects[i] = WindowPoints::RectOf(*rect);
    }
    return rects;
}

void InputFacade::OnEnable() {
    if (_remoteDataModel != nullptr) Subscribe();
}

void InputFacade::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
}

void InputFacade::Update() {}

void InputFacade::SelectElement(int32_t) {}

void InputFacade::OnDestroy() { _disposables.Dispose(); }

} // namespace zem::quellar::view
