#pragma once
// A push button: a click (left button or a touch going down and up on it) while interactable
// calls the OnClick listeners.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    UiEvent<>& OnClick() noexcept { return _onClick; }
    // Clicks the button as a pointer would (nothing happens when it is not interactable or
    // not active and enabled).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> _onClick;
};

} // namespace engine::ui
