#pragma once
// Base of the controls (Button, Toggle, Slider, InputField): the interactable switch and the
// colour-tint transition. The control's look follows its state:
//   Disabled     not interactable (itself or through a CanvasGroup)
//   Pressed      a pointer went down on it and is still over it
//   Highlighted  a pointer is over it
//   Selected     it is the EventSystem's selected object
//   Normal       otherwise
// With Transition::ColorTint the TargetGraphic's tint fades to the state's colour (times
// ColorMultiplier) over FadeDuration seconds of real time.
#include "engine/render/Color.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/ui/EventHandlers.hpp"

#include <cstdint>

namespace engine::ui {

class Graphic;

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition : std::uint8_t { None, ColorTint };

struct ColorBlock {
    render::Color Normal{1.0f, 1.0f, 1.0f, 1.0f};
    render::Color Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    render::Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    render::Color Selected{0.96f, 0.96f, 0.96f, 1.0f};
    render::Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;

    const render::Color& For(SelectionState state) const noexcept;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable and every CanvasGroup above allows interaction.
    bool IsInteractable() const;

    Transition GetTransition() const noexcept { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const noexcept { return _colors; }
    void SetColors(const ColorBlock& colors);
    // The graphic the transition tints (by default the Graphic on the same object).
    Graphic* TargetGraphic() const noexcept { return _targetGraphic; }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentState() const noexcept { return _state; }
    bool IsPointerInside() const noexcept { return _pointerInside; }
    bool IsPointerDown() const noexcept { return _pointerDown; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    Selectable() = default;
    // Recomputes the state and starts the tint towards it (instantly when `instant`).
    void RefreshState(bool instant = false);
    bool HasSelection() const noexcept { return _hasSelection; }

private:
    SelectionState ComputeState() const;
    void ApplyTint(bool instant);

    Graphic* _targetGraphic = nullptr;
    ColorBlock _colors;
    Transition _transition = Transition::ColorTint;
    SelectionState _state = SelectionState::Normal;
    render::Color _tintFrom = render::Color::White();
    render::Color _tintTo = render::Color::White();
    float _fadeElapsed = 0.0f;
    float _fadeLength = 0.0f;
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    bool _targetSet = false;
};

} // namespace engine::ui
