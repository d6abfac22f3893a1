#pragma once
// The bookkeeping both pool families share: per key a stack of idle items and a count of items
// handed out. Keys are registered once and never removed, so the map entries never move: the
// entries of the key used last are remembered, and a spawn/despawn cycle of one template looks
// nothing up in the maps.
#include "core/assets/PoolErrors.hpp"
#include "core/assets/PoolItemTraits.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zem::core::assets::detail {

template <typename TKey, typename TContract>
class KeyedStacks {
public:
    using Stack = std::vector<TContract>;

    bool Contains(const TKey& key) const { return _inactiveItems.contains(key); }
    // The key's idle stack, or null for a key not registered.
    Stack* Find(const TKey& key) { return Lookup(key).Idle; }
    // The idle stack of a known key with an item on top, or null.
    Stack* FindWithItem(const TKey& key) {
        Stack* stack = Find(key);
        return (stack != nullptr && !stack->empty()) ? stack : nullptr;
    }
    // Registers the key (count 0, an empty stack with room for `capacity`) unless it is known.
    Stack& Register(const TKey& key, int capacity) {
        auto [entry, added] = _inactiveItems.try_emplace(key);
        if (added) {
            _activeCount.try_emplace(key, 0);
            if (capacity > 0) entry->second.reserve(static_cast<std::size_t>(capacity));
        }
        return entry->second;
    }

    int StackActive(const TKey& key) const {
        auto found = _activeCount.find(key);
        return found == _activeCount.end() ? 0 : found->second;
    }
    int StackInactive(const TKey& key) const {
        auto found = _inactiveItems.find(key);
        return found == _inactiveItems.end() ? 0 : static_cast<int>(found->second.size());
    }
    int StackTotal(const TKey& key) const { return StackInactive(key) + StackActive(key); }
    int NumActive() const {
        int sum = 0;
        for (const auto& [key, count] : _activeCount) sum += count;
        return sum;
    }
    int NumInactive() const {
        int sum = 0;
        for (const auto& [key, stack] : _inactiveItems) sum += static_cast<int>(stack.size());
        return sum;
    }
    int NumTotal() const { return NumInactive() + NumActive(); }
    int NumTypes() const { return static_cast<int>(_inactiveItems.size()); }
    const std::unordered_map<TKey, Stack>& InactiveItems() const noexcept { return _inactiveItems; }

    // Takes the top (most recently returned) item of a non-empty stack and counts it handed out.
    TContract TakeTop(const TKey& key, Stack& stack) {
        TContract item = stack.back();
        stack.pop_back();
        ++*Lookup(key).Active;
        return item;
    }

    // Checks that `item` may come back under `key`; throws a PoolAssertionException (and changes
    // nothing) when it is null or already idle, when the key is unknown or when nothing is handed
    // out. `poolName()` names the pool in the message; it is called only then.
    template <typename PoolName>
    void CheckReturn(const TKey& key, const TContract& item, const PoolName& poolName) {
        if (PoolItemTraits<TContract>::IsNull(item))
            throw PoolAssertionException(fmt::format("Tried to return a null item to pool {0}", poolName()));
        const Entries entries = Lookup(key);
        if (entries.Idle != nullptr &&
            std::find(entries.Idle->begin(), entries.Idle->end(), item) != entries.Idle->end())
            throw PoolAssertionException(fmt::format("Tried to return an item to pool {0} twice", poolName()));
        if (entries.Idle == nullptr)
            throw PoolAssertionException(
                fmt::format("Tried to return an item to pool {0} under key {1}, which it never used", poolName(),
                            PoolKeyText(key)));
        if (*entries.Active <= 0)
            throw PoolAssertionException(
                fmt::format("Tried to return an item to pool {0} under key {1}, which has no item handed out",
                            poolName(), PoolKeyText(key)));
    }
    // Counts the item back and pushes it (after CheckReturn). Returns the key's stack.
    Stack& PushReturned(const TKey& key, const TContract& item) {
        const Entries entries = Lookup(key);
        --*entries.Active;
        entries.Idle->push_back(item);
        return *entries.Idle;
    }

private:
    struct Entries {
        Stack* Idle = nullptr; // null: the key is not registered
        int* Active = nullptr;
    };
    // The key's map entries, from the memo when it is the key used last.
    Entries Lookup(const TKey& key) {
        if (_last.Idle != nullptr && *_lastKey == key) return _last;
        auto idle = _inactiveItems.find(key);
        if (idle == _inactiveItems.end()) return {};
        _lastKey = key;
        _last = {&idle->second, &_activeCount[key]};
        return _last;
    }

    std::unordered_map<TKey, Stack> _inactiveItems;
    std::unordered_map<TKey, int> _activeCount;
    std::optional<TKey> _lastKey;
    Entries _last;
};

} // namespace zem::core::assets::detail
