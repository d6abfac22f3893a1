#pragma once
// A value between MinValue and MaxValue shown by a fill rectangle and a handle, and set by
// pressing or dragging along the track. The value is always clamped to [MinValue, MaxValue]
// (rounded with WholeNumbers); SetValue notifies OnValueChanged when the stored value changes,
// SetValueWithoutNotify does not. Changing the limits re-clamps the value.
//
// Visuals: the fill rectangle's anchors span the filled part of its parent; the handle's
// anchors sit at the value. The track a pointer is measured against is the handle's parent
// (or the fill's parent when there is no handle).
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

#include <cstdint>

namespace engine::ui {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() = default;

    void OnEnable() override;

    float MinValue() const noexcept { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const noexcept { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const noexcept { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const noexcept { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 along the range (0 when the range is empty).
    float NormalizedValue() const noexcept;
    void SetNormalizedValue(float normalized);
    SliderDirection Direction() const noexcept { return _direction; }
    void SetDirection(SliderDirection direction);

    engine::RectTransform* FillRect() const noexcept { return _fillRect; }
    void SetFillRect(engine::RectTransform* rect);
    engine::RectTransform* HandleRect() const noexcept { return _handleRect; }
    void SetHandleRect(engine::RectTransform* rect);

    UiEvent<float>& OnValueChanged() noexcept { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const noexcept;
    void UpdateVisuals();
    // Moves the value to where the pointer is along the track.
    void UpdateFromPointer(const glm::vec2& screenPoint);
    bool Vertical() const noexcept {
        return _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    }
    bool Reversed() const noexcept {
        return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    }

    UiEvent<float> _onValueChanged;
    engine::RectTransform* _fillRect = nullptr;
    engine::RectTransform* _handleRect = nullptr;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    bool _wholeNumbers = false;
};

} // namespace engine::ui
