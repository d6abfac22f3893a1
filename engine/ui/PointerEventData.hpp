#pragma once
// What a pointer handler is told about the pointer: its id, where it is (screen pixels,
// bottom-left origin), how far it moved since its previous event, where it went down, and the
// objects involved. The object pointers are valid only during the call.
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/InputEvents.hpp"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

enum class PointerButton : std::uint8_t { Left, Right, Middle };

struct PointerEventData {
    std::int32_t PointerId = MouseLeftPointerId;
    PointerKind Kind = PointerKind::Mouse;
    // Left for touches and the left mouse button.
    PointerButton Button = PointerButton::Left;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};
    glm::vec2 PressPosition{0.0f};
    // Seconds of real time at the last press.
    double PressTime = 0.0;
    // Presses in quick succession on the same object (a double click is 2).
    std::int32_t ClickCount = 0;
    bool Dragging = false;
    // Cleared when a drag begins: the release then is no click.
    bool EligibleForClick = false;
    // An IInitializePotentialDragHandler may clear it so that the drag begins at the first move.
    bool UseDragThreshold = true;

    // The topmost raycast target under the pointer at this event.
    engine::GameObject* PointerCurrentRaycast = nullptr;
    // The object the pointer is over (the one that got OnPointerEnter).
    engine::GameObject* PointerEnter = nullptr;
    // The object that handled the press (gets OnPointerUp and, released on it, OnPointerClick).
    engine::GameObject* PointerPress = nullptr;
    // The raycast target that was hit at the press, handler or not.
    engine::GameObject* RawPointerPress = nullptr;
    // The object that handles the drag.
    engine::GameObject* PointerDrag = nullptr;

    // A handler may mark the event used; the event system itself does not read it.
    bool Used = false;
    void Use() noexcept { Used = true; }
};

} // namespace engine::ui
