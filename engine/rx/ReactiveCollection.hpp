#pragma once
// ReactiveCollection<T>: an observable list. Add/Insert notify ObserveAdd with {Index, Value},
// RemoveAt/Remove notify ObserveRemove with the removed item and the index it had, SetAt
// notifies ObserveReplace, and Clear notifies ObserveReset once (no removal per item).
// Notifications run synchronously after the list has changed, so a subscriber sees the list as
// it is now and may change it again (for example, take out the item just added); the event
// carries its own copy of the item. Re-entrancy rules are those of Subject.
//
// Cost: an event copies the item once (a pointer or handle for the usual element types) and
// only when someone observes that kind of change; notifying allocates nothing.
#include "engine/rx/Subject.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/rx/Unit.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
struct CollectionAddEvent {
    std::size_t Index;
    T Value;
};

template <typename T>
struct CollectionRemoveEvent {
    std::size_t Index;
    T Value;
};

template <typename T>
struct CollectionReplaceEvent {
    std::size_t Index;
    T OldValue;
    T NewValue;
};

template <typename T>
class ReactiveCollection {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ReactiveCollection() = default;
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    void Add(T item) { Insert(_items.size(), std::move(item)); }

    void Insert(std::size_t index, T item) {
        if (index > _items.size()) throw std::out_of_range(Describe("Insert", index));
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        if (_onAdd.SubscriberCount() > 0) _onAdd.OnNext(CollectionAddEvent<T>{index, _items[index]});
    }

    void RemoveAt(std::size_t index) {
        if (index >= _items.size()) throw std::out_of_range(Describe("RemoveAt", index));
        CollectionRemoveEvent<T> event{index, std::move(_items[index])};
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        if (_onRemove.SubscriberCount() > 0) _onRemove.OnNext(event);
    }

    // Removes the first item equal to `item`; false when there is none.
    bool Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return false;
        RemoveAt(static_cast<std::size_t>(it - _items.begin()));
        return true;
    }

    void SetAt(std::size_t index, T item) {
        if (index >= _items.size()) throw std::out_of_range(Describe("SetAt", index));
        if (_onReplace.SubscriberCount() == 0) {
            _items[index] = std::move(item);
            return;
        }
        CollectionReplaceEvent<T> event{index, std::move(_items[index]), item};
        _items[index] = std::move(item);
        _onReplace.OnNext(event);
    }

    void Clear() {
        _items.clear();
        _onReset.OnNext(Unit{});
    }

    std::size_t Count() const noexcept { return _items.size(); }
    bool Empty() const noexcept { return _items.empty(); }
    const T& operator[](std::size_t index) const { return _items[index]; }
    const T& At(std::size_t index) const { return _items.at(index); }
    bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    const std::vector<T>& Items() const noexcept { return _items; }
    const_iterator begin() const noexcept { return _items.begin(); }
    const_iterator end() const noexcept { return _items.end(); }

    [[nodiscard]] Subscription ObserveAdd(std::function<void(const CollectionAddEvent<T>&)> callback) {
        return _onAdd.Subscribe(std::move(callback));
    }
    [[nodiscard]] Subscription ObserveRemove(std::function<void(const CollectionRemoveEvent<T>&)> callback) {
        return _onRemove.Subscribe(std::move(callback));
    }
    [[nodiscard]] Subscription ObserveReplace(std::function<void(const CollectionReplaceEvent<T>&)> callback) {
        return _onReplace.Subscribe(std::move(callback));
    }
    [[nodiscard]] Subscription ObserveReset(std::function<void()> callback) {
        if (!callback) throw std::invalid_argument("ReactiveCollection.ObserveReset: callback is empty");
        return _onReset.Subscribe([callback = std::move(callback)](const Unit&) { callback(); });
    }

private:
    std::string Describe(const char* operation, std::size_t index) const {
        return fmt::format("ReactiveCollection::{0}: index {1} is out of range (count {2})", operation, index,
                           _items.size());
    }

    // Declared before the subjects so that a subscriber destroying the collection mid-event
    // finds the subjects closed (they are destroyed first, in reverse order).
    std::vector<T> _items;
    Subject<CollectionAddEvent<T>> _onAdd;
    Subject<CollectionRemoveEvent<T>> _onRemove;
    Subject<CollectionReplaceEvent<T>> _onReplace;
    Subject<Unit> _onReset;
};

} // namespace engine
