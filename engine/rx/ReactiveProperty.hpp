#pragma once
// ReactiveProperty<T>: an observable value. Subscribe(f) calls f at once with the current value
// and again on every change to a *different* value (compared with Equal); setting the value it
// already holds notifies nobody; SetValueAndForceNotify notifies even then. Notifications run
// synchronously inside the setter, in subscription order.
//
// Re-entrancy (as for Subject): subscribers may subscribe, dispose, set the value again or
// destroy the property while being called. A nested change supersedes the notification it
// interrupts: the nested one reaches every subscriber with the newer value, and the interrupted
// one then stops, so nobody receives the older value after the newer one. A subscriber added
// during a notification gets only its own initial call (and later changes). The initial call
// happens after the subscriber is registered, so a change made inside it reaches it as well.
//
// Cost: setting and notifying allocate nothing beyond T's own assignment; Subscribe allocates
// one node.
#include "engine/rx/Subscription.hpp"
#include "engine/rx/detail/SlotList.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine {

template <typename T, typename Equal = std::equal_to<T>>
class ReactiveProperty {
public:
    using Callback = std::function<void(const T&)>;

    ReactiveProperty() : _value() {}
    explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ~ReactiveProperty() {
        if (_slots) _slots->Close();
    }

    const T& Value() const noexcept { return _value; }

    void SetValue(const T& value) {
        if (Equal{}(_value, value)) return;
        _value = value;
        Notify();
    }
    void SetValue(T&& value) {
        if (Equal{}(_value, value)) return;
        _value = std::move(value);
        Notify();
    }

    void SetValueAndForceNotify(T value) {
        _value = std::move(value);
        Notify();
    }

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        if (!callback) throw std::invalid_argument("ReactiveProperty.Subscribe: callback is empty");
        if (!_slots) _slots = std::make_shared<Slots>();
        std::shared_ptr<Slots> keep = _slots; // the initial call may destroy this property
        auto& node = keep->Add(std::move(callback));
        Subscription handle = keep->MakeSubscription(node);
        keep->Guarded([&] { node.Value(_value); });
        return handle;
    }

    std::size_t SubscriberCount() const noexcept { return _slots ? _slots->LiveCount() : 0; }

private:
    using Slots = detail::SlotList<Callback>;

    void Notify() {
        if (!_slots || _slots->LiveCount() == 0) return;
        std::shared_ptr<Slots> keep = _slots;
        const std::uint64_t stamp = ++keep->Stamp;
        keep->Walk([this, &keep, stamp](typename Slots::Node& node) {
            node.Value(_value);
            return keep->Stamp == stamp; // a nested change took over
        });
    }

    T _value;
    std::shared_ptr<Slots> _slots;
};

} // namespace engine
