#pragma once
// ListenerList<Args...>: the listeners of one event (a control's click or value change, a platform
// service's "ad loaded"). AddListener returns a Subscription that removes the listener again;
// RemoveAllListeners drops every listener at once (their handles then end nothing). Invoke calls
// the listeners in the order they were added; a listener may add or remove listeners (also all of
// them), or destroy the list's owner, while it runs. Invoking allocates nothing.
#include "engine/rx/Subscription.hpp"
#include "engine/rx/detail/SlotList.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine {

template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() {
        if (_slots) _slots->Close();
    }

    // Throws std::invalid_argument (naming "listener") for an empty function.
    [[nodiscard]] Subscription AddListener(Listener listener) {
        if (!listener) throw std::invalid_argument("ListenerList.AddListener: listener is empty");
        if (!_slots) _slots = std::make_shared<Slots>();
        return _slots->MakeSubscription(_slots->Add(std::move(listener)));
    }

    void RemoveAllListeners() {
        if (!_slots) return;
        _slots->Close();
        _slots.reset();
    }

    void Invoke(Args... args) {
        if (!_slots || _slots->LiveCount() == 0) return;
        std::shared_ptr<Slots> keep = _slots; // a listener may destroy the owner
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

} // namespace engine
