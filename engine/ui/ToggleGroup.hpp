#pragma once
// At most one toggle of the group is on: switching one on switches the others off (with
// notification). With AllowSwitchOff false the toggle that is on cannot be switched off by a
// click.
#include "engine/runtime/Component.hpp"

#include <vector>

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ~ToggleGroup() override;

    bool AllowSwitchOff() const noexcept { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) noexcept { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const noexcept;
    // The first toggle that is on, or nullptr.
    Toggle* ActiveToggle() const noexcept;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const noexcept { return _toggles; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `toggle` went on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Toggle*> _toggles;
    bool _allowSwitchOff = false;
};

} // namespace engine::ui
