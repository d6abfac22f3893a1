/*
 * Turns left clicks into OnClick calls; Press checks the state, so calls from code obey it too.
 */
#include "engine/ui/Button.hpp"

namespace engine::ui {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    Press();
}

} // namespace engine::ui
