/*
 * Enforces a single active toggle over a list of toggles it does not own. Toggles register
 * themselves and report going on; the group answers by calling their Set.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/ui/Toggle.hpp"

#include <algorithm>

namespace engine::ui {

ToggleGroup::~ToggleGroup() {
    // A toggle that outlives the group would otherwise call Unregister on a destroyed object.
    for (Toggle* toggle : _toggles) toggle->_group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const noexcept {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const noexcept {
    for (Toggle* toggle : _toggles)
        if (toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = _allowSwitchOff;
    // Toggle::Set refuses to switch off the active toggle while this is false, so it is raised for
    // the loop and restored afterwards.
    _allowSwitchOff = true;
    for (Toggle* toggle : _toggles) toggle->Set(false, notify);
    _allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true; // the others may go off although one must stay on
    for (Toggle* toggle : _toggles)
        if (toggle != &on && toggle->IsOn()) toggle->Set(false, notify);
    _allowSwitchOff = allow;
}

} // namespace engine::ui
