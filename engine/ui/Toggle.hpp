#pragma once
// An on/off switch. A click flips it (inside a ToggleGroup that forbids switching off, clicking
// the toggle that is on does nothing). The Graphic (the check mark) is enabled while on.
// SetIsOn notifies OnValueChanged when the value changes; SetIsOnWithoutNotify does not.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    ~Toggle() override;

    void OnEnable() override;
    void OnDestroy() override;

    bool IsOn() const noexcept { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& OnValueChanged() noexcept { return _onValueChanged; }

    // The check mark: enabled exactly while the toggle is on.
    Graphic* CheckGraphic() const noexcept { return _graphic; }
    void SetCheckGraphic(Graphic* graphic);

    ToggleGroup* Group() const noexcept { return _group; }
    // Joins a group (nullptr leaves it). Joining while on switches the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    UiEvent<bool> _onValueChanged;
    Graphic* _graphic = nullptr;
    ToggleGroup* _group = nullptr;
    bool _isOn = false;
};

} // namespace engine::ui
