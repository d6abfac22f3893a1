/*
 * Derives a control's state from four flags (interactable, pointer inside, pointer down, selected)
 * and tints its target graphic to match. The event handlers and setters change a flag and then
 * call RefreshState, which recomputes the state and lets ApplyTint either set the colour at once
 * or record a fade. Update advances that fade each frame.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>

namespace engine::ui {

const render::Color& ColorBlock::For(SelectionState state) const noexcept {
    switch (state) {
    case SelectionState::Normal: return Normal;
    case SelectionState::Highlighted: return Highlighted;
    case SelectionState::Pressed: return Pressed;
    case SelectionState::Selected: return Selected;
    case SelectionState::Disabled: return Disabled;
    }
    return Normal;
}

void Selectable::Awake() {
    // The flag, not the pointer, tells whether a target was chosen, so an explicit null is kept
    // and no graphic is looked up in its place.
    if (!_targetSet) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshState(true);
}

void Selectable::OnDisable() {
    // The flags are dropped so that a control enabled again does not come back highlighted or
    // pressed from before.
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    _state = SelectionState::Normal;
    if (_transition == Transition::ColorTint && _targetGraphic != nullptr)
        _targetGraphic->SetTint(render::Color::White());
    _fadeLength = 0.0f;
}

void Selectable::Update() {
    // Interactable can change through a CanvasGroup without telling anyone: look each frame.
    if (ComputeState() != _state) RefreshState(false);
    // Zero length means no fade is running, which also keeps the division below from dividing by
    // zero. With a 0.1 s fade and 0.04 s frames the fraction goes 0.4, 0.8 and then exactly 1,
    // because the elapsed time is capped.
    if (_fadeElapsed < _fadeLength && _targetGraphic != nullptr) {
        _fadeElapsed = std::min(_fadeLength, _fadeElapsed + Time::UnscaledDeltaTime());
        _targetGraphic->SetTint(render::Color::Lerp(_tintFrom, _tintTo, _fadeElapsed / _fadeLength));
    }
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    // Forgetting the press means that switching the control back on shows it as highlighted, not
    // pressed, if the pointer is still over it.
    if (!interactable) _pointerDown = false;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::For(GameObject()).Interactable;
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    if (transition == Transition::None && _targetGraphic != nullptr) _targetGraphic->SetTint(render::Color::White());
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    RefreshState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic being let go returns to white, or it would keep the tint of the last state.
    if (_targetGraphic != nullptr && _targetGraphic != graphic) _targetGraphic->SetTint(render::Color::White());
    _targetGraphic = graphic;
    _targetSet = true;
    RefreshState(true);
}

SelectionState Selectable::ComputeState() const {
    // The order of these tests is the priority: a selected control under the pointer counts as
    // highlighted, and one pressed but with the pointer dragged off falls through to selected or
    // normal.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    if (_hasSelection) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    // A graphic added after the control is still found (unless one was chosen explicitly).
    if (_targetGraphic == nullptr && !_targetSet) _targetGraphic = GetComponent<Graphic>();
    // The state must be stored first, since ApplyTint picks its colour from it.
    _state = ComputeState();
    ApplyTint(instant);
}

void Selectable::ApplyTint(bool instant) {
    if (_transition != Transition::ColorTint || _targetGraphic == nullptr) return;
    render::Color target = _colors.For(_state) * _colors.ColorMultiplier;
    // A multiplier above 1 can overshoot: 0.78 times 2 is 1.56, which is cut to 1.
    target.r = std::min(target.r, 1.0f);
    target.g = std::min(target.g, 1.0f);
    target.b = std::min(target.b, 1.0f);
    target.a = std::min(target.a, 1.0f);
    if (instant || _colors.FadeDuration <= 0.0f || !IsActiveAndEnabled()) {
        _targetGraphic->SetTint(target);
        _fadeLength = 0.0f;
        _fadeElapsed = 0.0f;
        return;
    }
    // Starting from the tint now shown, not from the old state's colour, lets a change in mid-fade
    // continue without a jump.
    _tintFrom = _targetGraphic->Tint();
    _tintTo = target;
    _fadeElapsed = 0.0f;
    _fadeLength = _colors.FadeDuration;
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    _pointerInside = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    _pointerInside = false;
    RefreshState(false);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    // Only an interactable control takes the selection, but the press is recorded either way;
    // ComputeState reports Disabled regardless of it.
    if (IsInteractable()) EventSystem::For(GameObject().Runtime()).SetSelectedGameObject(&GameObject());
    _pointerDown = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    _pointerDown = false;
    RefreshState(false);
}

void Selectable::OnSelect() {
    _hasSelection = true;
    RefreshState(false);
}

void Selectable::OnDeselect() {
    _hasSelection = false;
    RefreshState(false);
}

} // namespace engine::ui
