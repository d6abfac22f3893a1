/*
 * Takes on ten pointer handler roles and turns each call into a Fire on the listener list of the
 * matching type, passing the same event data along. Code that wants the events subscribes with
 * AddListener and holds the returned Subscription.
 */
#pragma once
// Routes the pointer events of its object to callbacks with the event data: the way a screen
// wires an input panel's drag to its controller without a component of its own.
#include "engine/runtime/Component.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

#include <array>
#include <cstdint>
#include <functional>

namespace engine::ui {

// The values double as indices into _events, from PointerEnter at 0 to Drop at 9, so they must
// stay consecutive from 0.
enum class EventTriggerType : std::uint8_t {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    // Not an event but the number of them, 10, which sizes _events and is the first value
    // AddListener refuses. Add new types above it, each with an override that fires it.
    Count
};

// Inheriting every role makes the object a handler for all ten, even those without listeners, so a
// search for the first down or drag handler can end here instead of at a parent.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;

    EventTrigger() = default;

    // Throws std::invalid_argument for an empty callback or EventTriggerType::Count.
    [[nodiscard]] Subscription AddListener(EventTriggerType type, Callback callback);
    void RemoveAllListeners();
    std::size_t ListenerCount(EventTriggerType type) const;

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& eventData);

    // One list per type. The argument is a reference, so listeners work on the caller's event data
    // and not on a copy.
    std::array<UiEvent<PointerEventData&>, static_cast<std::size_t>(EventTriggerType::Count)> _events;
};

} // namespace engine::ui
