#pragma once
// Subject<T>: a synchronous event source. OnNext(v) calls every subscriber with v, in the order
// they subscribed, before it returns.
//
// Re-entrancy: a subscriber may subscribe, dispose (itself or others), call OnNext again or
// destroy the subject while being called. A subscriber disposed during a notification is not
// called later in it; one that subscribed during a notification is first called by the next
// one; destroying the subject ends the notification after the running callback. An exception
// from a subscriber propagates to the OnNext caller; the subject stays usable.
//
// Cost: OnNext allocates nothing; each Subscribe allocates one node.
#include "engine/rx/Subscription.hpp"
#include "engine/rx/detail/SlotList.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine {

template <typename T>
class Subject {
public:
    using Callback = std::function<void(const T&)>;

    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() {
        if (_slots) _slots->Close();
    }

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        if (!callback) throw std::invalid_argument("Subject.Subscribe: callback is empty");
        if (!_slots) _slots = std::make_shared<Slots>();
        return _slots->MakeSubscription(_slots->Add(std::move(callback)));
    }

    void OnNext(const T& value) {
        if (!_slots || _slots->LiveCount() == 0) return;
        std::shared_ptr<Slots> keep = _slots; // a subscriber may destroy this subject
        keep->Walk([&value](typename Slots::Node& node) {
            node.Value(value);
            return true;
        });
    }

    std::size_t SubscriberCount() const noexcept { return _slots ? _slots->LiveCount() : 0; }

private:
    using Slots = detail::SlotList<Callback>;
    std::shared_ptr<Slots> _slots;
};

} // namespace engine
