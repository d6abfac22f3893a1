/*
 * Keeps a number within its limits and mirrors it in the anchors of the fill and handle
 * rectangles. Setters and pointer input all reach Set, which clamps, stores, updates the visuals
 * and then notifies if asked. A pointer position becomes a fraction of the track, then a value,
 * and returns to the same place through UpdateVisuals.
 */
#include "engine/ui/Slider.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clamp(float value) const noexcept {
    // The limits may be given in reverse order, so they are sorted here; NormalizedValue still
    // runs from the minimum to the maximum.
    const float low = std::min(_minValue, _maxValue), high = std::max(_minValue, _maxValue);
    // NaN and negative infinity become the low limit, positive infinity the high one.
    if (!std::isfinite(value)) value = std::isnan(value) ? low : (value > 0.0f ? high : low);
    value = std::clamp(value, low, high);
    // Rounding can leave the range, so the result is clamped again to the whole numbers inside it.
    // With limits 0.5 and 2.7, the value 2.7 rounds to 3 and comes back to 2.
    if (_wholeNumbers) value = std::clamp(std::round(value), std::ceil(low), std::floor(high));
    return value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    if (clamped == _value) {
        // The visuals can be stale even when the value is not: at 0.5, raising the maximum from 1
        // to 2 moves the handle from 0.5 to 0.25 without an event.
        UpdateVisuals();
        return;
    }
    // Value and visuals are updated before the event, so a listener that reads the slider sees the
    // new state.
    _value = clamped;
    UpdateVisuals();
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value)) return;
    _minValue = value;
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value)) return;
    _maxValue = value;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const noexcept {
    // Equal limits would divide by zero below.
    if (_maxValue == _minValue) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (!std::isfinite(normalized)) return;
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(engine::RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(engine::RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Vertical() ? 1 : 0;
    const float n = NormalizedValue();
    if (_fillRect != nullptr) {
        glm::vec2 low{0.0f}, high{1.0f};
        if (Reversed())
            low[axis] = 1.0f - n;
        else
            high[axis] = n;
        if (_fillRect->AnchorMin() != low) _fillRect->SetAnchorMin(low);
        if (_fillRect->AnchorMax() != high) _fillRect->SetAnchorMax(high);
    }
    if (_handleRect != nullptr) {
        glm::vec2 low{0.0f}, high{1.0f};
        // Both anchors meet at one point on the slider's axis, while the other axis keeps the full
        // 0 to 1 span.
        low[axis] = high[axis] = Reversed() ? 1.0f - n : n;
        if (_handleRect->AnchorMin() != low) _handleRect->SetAnchorMin(low);
        if (_handleRect->AnchorMax() != high) _handleRect->SetAnchorMax(high);
    }
}

void Slider::UpdateFromPointer(const glm::vec2& screenPoint) {
    engine::RectTransform* moving = _handleRect != nullptr ? _handleRect : _fillRect;
    auto* track = moving != nullptr ? dynamic_cast<engine::RectTransform*>(moving->Parent()) : nullptr;
    if (track == nullptr) return;
    const int axis = Vertical() ? 1 : 0;
    const engine::Rect rect = track->GetRect();
    if (rect.Size()[axis] <= 0.0f) return;
    const glm::vec2 local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint);
    // On a track from -50 with length 200, local 0 gives 0.25. A reversed slider turns that into
    // 0.75, and UpdateVisuals flips it back, so the handle ends up under the pointer.
    float t = std::clamp((local[axis] - rect.Min()[axis]) / rect.Size()[axis], 0.0f, 1.0f);
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // The base handler returns nothing, so its button test is repeated here before the value may
    // move.
    if (eventData.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(eventData.Position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(eventData.Position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The handle follows the finger from the first move.
    eventData.UseDragThreshold = false;
}

} // namespace engine::ui
