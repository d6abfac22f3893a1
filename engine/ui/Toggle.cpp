/*
 * Keeps an on/off value in step with its check graphic, its group and its listeners. Clicks and
 * both public setters end in Set, which may refuse to switch off, then stores the value, updates
 * the graphic, has the group switch the others off and finally tells the listeners.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine::ui {

Toggle::~Toggle() {
    if (_group != nullptr) _group->Unregister(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

// Clearing the pointer keeps the destructor from unregistering a second time.
void Toggle::OnDestroy() {
    if (_group != nullptr) _group->Unregister(*this);
    _group = nullptr;
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group) return;
    if (_group != nullptr) _group->Unregister(*this);
    _group = group;
    if (_group == nullptr) return;
    _group->Register(*this);
    if (_isOn) _group->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool on, bool notify) {
    bool value = on;
    // In a group that must keep one toggle on, the last one on stays on.
    if (!value && _isOn && _group != nullptr && !_group->AllowSwitchOff() && _group->ActiveToggle() == this)
        value = true;
    const bool changed = value != _isOn;
    _isOn = value;
    ShowGraphic();
    // _isOn is already stored here, and the group acts before this toggle's own listeners run, so
    // they find the other toggles off.
    if (_isOn && _group != nullptr && changed) _group->NotifyToggleOn(*this, notify);
    if (changed && notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (_graphic != nullptr) _graphic->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

} // namespace engine::ui
