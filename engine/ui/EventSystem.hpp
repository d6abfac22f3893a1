#pragma once
// The user interface's pointer routing for one Runtime. Each frame (FramePhase::PlatformEvents,
// after Input) it fits the canvases to the screen and feeds every pointer event of the frame,
// in arrival order, through hit testing and the handler roles of EventHandlers.hpp:
//   enter / exit   as the pointer moves over objects (touches leave when they lift)
//   down / up      to the first down handler above the hit (the up goes back to it)
//   click          when the pointer goes up over the object that took the down
//   drag           the first drag handler above the press hit gets OnInitializePotentialDrag
//                  at the press, OnBeginDrag once the pointer moved DragThreshold pixels from
//                  where it went down (at once without the threshold), OnDrag per move,
//                  OnDrop on the drop handler under the release, then OnEndDrag; when the
//                  drag goes to another object than the press, the press gets its up as the
//                  drag begins and the release is no click
// Each pointer id has its own press, drag and hover, so two fingers never mix. A Cancel phase
// ends a press and a drag without click or drop.
//
// Hit testing: canvases from the highest SortingOrder down, and inside a canvas the last drawn
// first (later siblings lie over earlier ones, children over parents). Only active, enabled
// Graphics with RaycastTarget count; a CanvasGroup with BlocksRaycasts off hides its subtree;
// a RectMask2D hides what lies outside it.
//
// The event system of a runtime is made on first use (EventSystem::For; every Canvas asks for
// it when enabled). Steady play allocates nothing.
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/InputEvents.hpp"
#include "engine/runtime/Ref.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/ui/PointerEventData.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

class EventSystem {
public:
    // Runs after Input's frame start in FramePhase::PlatformEvents.
    static constexpr int HookOrder = 0;
    static constexpr float DefaultDragThreshold = 10.0f;

    static EventSystem& For(Runtime& runtime);
    static EventSystem* Find(const Runtime& runtime);
    // The event system of the current runtime; throws engine::Error when no runtime exists.
    static EventSystem& Current();

    explicit EventSystem(Runtime& runtime);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Pixels a pressed pointer must move before a drag begins.
    float DragThreshold() const noexcept { return _dragThreshold; }
    void SetDragThreshold(float pixels) noexcept { _dragThreshold = pixels < 0.0f ? 0.0f : pixels; }

    // The topmost raycast target at a screen point, or nullptr.
    engine::GameObject* Raycast(const glm::vec2& screenPoint);
    // The Graphic that was hit by the last Raycast (nullptr when nothing was hit).
    Graphic* LastRaycastGraphic() const noexcept { return _lastHit; }

    // Whether the pointer is over a raycast target now (mouse pointers: while known).
    bool IsPointerOverGameObject(std::int32_t pointerId = MouseLeftPointerId) const;
    // A pointer's state (nullptr for a pointer never seen).
    const PointerEventData* Pointer(std::int32_t pointerId) const;

    // The selected object (an InputField being edited, the last pressed control). Selecting
    // calls OnDeselect on the old and OnSelect on the new object's handlers.
    engine::GameObject* CurrentSelectedGameObject() const noexcept { return _selected.Get(); }
    void SetSelectedGameObject(engine::GameObject* object);

    // Handles one pointer event now (the frame hook calls it for each of the frame's events).
    void ProcessPointer(const PointerEvent& event);
    // One frame's work: fit canvases, then the Input's pointer events of the frame.
    void Process();

private:
    struct PointerRecord {
        PointerEventData Data;
        Ref<engine::GameObject> Enter;
        Ref<engine::GameObject> Press;
        Ref<engine::GameObject> RawPress;
        Ref<engine::GameObject> Drag;
        Ref<engine::GameObject> LastClickObject;
        bool Pressed = false;
        bool Known = false;
    };

    PointerRecord& RecordFor(std::int32_t pointerId);
    void Refresh(PointerRecord& record, engine::GameObject* hit);
    void HandleEnterExit(PointerRecord& record, engine::GameObject* newEnter);
    void PressDown(PointerRecord& record, engine::GameObject* hit);
    void Move(PointerRecord& record, engine::GameObject* hit);
    void Release(PointerRecord& record, engine::GameObject* hit, bool cancelled);
    void ClearPress(PointerRecord& record);

    Runtime& _runtime;
    std::vector<PointerRecord> _pointers;
    std::vector<Canvas*> _canvases; // scratch, keeps its storage
    Ref<engine::GameObject> _selected;
    Graphic* _lastHit = nullptr;
    float _dragThreshold = DefaultDragThreshold;
    Subscription _hook;
};

} // namespace engine::ui
