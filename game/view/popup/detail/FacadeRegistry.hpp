#pragma once
// The map behind the two popup registries: shown items by the record they show (identity of the
// shared object). Adding a present key or reading an absent one is an engine::Error naming the
// registry, so a bookkeeping fault is loud instead of showing the wrong item.
#include "engine/base/Error.hpp"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zem::quellar::view::popup::detail {

template <typename TKey, typename TFacade>
class FacadeRegistry {
public:
    using Map = std::unordered_map<std::shared_ptr<TKey>, TFacade*>;

    explicit FacadeRegistry(const char* name) : _name(name) {}

    void Add(const std::shared_ptr<TKey>& key, TFacade& facade) {
        if (!_items.emplace(key, &facade).second)
            throw engine::Error(fmt::format("{0}: the key is registered already", _name));
    }
    void Remove(const std::shared_ptr<TKey>& key) { _items.erase(key); }
    TFacade& Get(const std::shared_ptr<TKey>& key) const {
        auto found = _items.find(key);
        if (found == _items.end()) throw engine::Error(fmt::format("{0}: the key is not registered", _name));
        return *found->second;
    }
    // Looks the facade up and disposes it (which returns it to its pool).
    void DisposeEntry(const std::shared_ptr<TKey>& key) { Get(key).Dispose(); }
    std::vector<std::shared_ptr<TKey>> Keys() const {
        std::vector<std::shared_ptr<TKey>> keys;
        keys.reserve(_items.size());
        for (const auto& [key, facade] : _items) keys.push_back(key);
        return keys;
    }
    const Map& Items() const noexcept { return _items; }

private:
    const char* _name;
    Map _items;
};

} // namespace zem::quellar::view::popup::detail
