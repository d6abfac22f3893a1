/*
 * Keeps one listener list per event type, found by the type's number. AddListener rejects a bad
 * type or an empty callback before anything is stored.
 */
#include "engine/ui/EventTrigger.hpp"

#include <stdexcept>

namespace engine::ui {

Subscription EventTrigger::AddListener(EventTriggerType type, Callback callback) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= _events.size()) throw std::invalid_argument("EventTrigger.AddListener: type is not an event");
    if (!callback) throw std::invalid_argument("EventTrigger.AddListener: callback is empty");
    return _events[index].AddListener(std::move(callback));
}

void EventTrigger::RemoveAllListeners() {
    for (auto& event : _events) event.RemoveAllListeners();
}

// Count or a larger value gives 0 here, where AddListener throws.
std::size_t EventTrigger::ListenerCount(EventTriggerType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < _events.size() ? _events[index].ListenerCount() : 0;
}

// Needs no range check: the ten handler overrides call it with fixed types below Count.
void EventTrigger::Fire(EventTriggerType type, PointerEventData& eventData) {
    _events[static_cast<std::size_t>(type)].Invoke(eventData);
}

} // namespace engine::ui
