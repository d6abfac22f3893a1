#pragma once
// ServiceEvent<Args...>: an event of a platform service (an ad loaded, a notification received).
// AddListener returns a Subscription that removes the listener again; Invoke calls the listeners
// in the order they were added. A listener may add or remove listeners, or destroy the service,
// while it runs. Invoking allocates nothing.
#include "engine/rx/Subscription.hpp"
#include "engine/rx/detail/SlotList.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine::services {

template <typename... Args>
class ServiceEvent {
public:
    using Listener = std::function<void(Args...)>;

    ServiceEvent() = default;
    ServiceEvent(const ServiceEvent&) = delete;
    ServiceEvent& operator=(const ServiceEvent&) = delete;
    ~ServiceEvent() {
        if (_slots) _slots->Close();
    }

    // Throws std::invalid_argument (naming "listener") for an empty function.
    [[nodiscard]] Subscription AddListener(Listener listener) {
        if (!listener) throw std::invalid_argument("ServiceEvent::AddListener: listener is empty");
        if (!_slots) _slots = std::make_shared<Slots>();
        return _slots->MakeSubscription(_slots->Add(std::move(listener)));
    }

    void Invoke(Args... args) {
        if (!_slots || _slots->LiveCount() == 0) return;
        std::shared_ptr<Slots> keep = _slots;
        keep->Walk([&](typename Slots::Node& node) {
            node.Value(args...);
            return true;
        });
    }

    std::size_t ListenerCount() const noexcept { return _slots ? _slots->LiveCount() : 0; }

private:
    using Slots = engine::detail::SlotList<Listener>;
    std::shared_ptr<Slots> _slots;
};

} // namespace engine::services
