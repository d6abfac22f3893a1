#include "engine/rx/CompositeDisposable.hpp"

#include <algorithm>
#include <utility>

namespace engine {

CompositeDisposable::CompositeDisposable(CompositeDisposable&& other) noexcept
    : _items(std::move(other._items)),
      _pruneAt(other._pruneAt),
      _disposed(other._disposed) {
    other._items.clear();
}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
    if (this != &other) {
        // The old subscriptions end when `old` goes out of scope, after this set is whole again,
        // so an ending callback that reaches this set sees the new contents.
        std::vector<Subscription> old = std::move(_items);
        _items = std::move(other._items);
        other._items.clear();
        _pruneAt = other._pruneAt;
        _disposed = other._disposed;
    }
    return *this;
}

CompositeDisposable::~CompositeDisposable() {
    Dispose();
}

void CompositeDisposable::Add(Subscription subscription) {
    if (_disposed) {
        subscription.Dispose();
        return;
    }
    if (!subscription.IsActive()) return;
    if (_items.size() >= _pruneAt) {
        DropEnded();
        // Grow the threshold with the live size so pruning stays amortised O(1) per add.
        _pruneAt = std::max<std::size_t>(16, _items.size() * 2);
    }
    _items.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Move the list out first: an ending subscription may call back into this set (Add ends at
    // once, Dispose returns), and nothing may touch the vector being walked.
    std::vector<Subscription> items = std::move(_items);
    _items.clear();
    for (Subscription& item : items) item.Dispose();
}

std::size_t CompositeDisposable::Count() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(_items.begin(), _items.end(), [](const Subscription& s) { return s.IsActive(); }));
}

void CompositeDisposable::DropEnded() {
    std::erase_if(_items, [](const Subscription& s) { return !s.IsActive(); });
}

} // namespace engine
