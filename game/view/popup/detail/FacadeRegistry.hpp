#pragma once
// The map behind the two popup registries: shown items by the record they show (identity of the
// shared object). Adding a present key or reading an absent one is an engine::Error naming the
// registry, so a bookkeeping fault is loud instead of showing the wrong item. The items are
// pooled popup objects, which their pool may destroy (a trim, the popup scene's end) while a key
// still names one: they are held by Ref, and reading a destroyed one is an error too.
#include "engine/base/Error.hpp"
#include "engine/runtime/Ref.hpp"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zem::quellar::view::popup::detail {

template <typename TKey, typename TFacade>
class FacadeRegistry {
public:
    using Map = std::unordered_map<std::shared_ptr<TKey>, engine::Ref<TFacade>>;

    explicit FacadeRegistry(const char* name) : _name(name) {}

    void Add(const std::shared_ptr<TKey>& key, TFacade& facade) {
        if (!_items.emplace(key, engine::Ref<TFacade>(facade)).second)
            throw engine::Error(fmt::format("{0}: the key is registered already", _name));
    }
    void Remove(const std::shared_ptr<TKey>& key) { _items.erase(key); }
    TFacade& Get(const std::shared_ptr<TKey>& key) const {
        auto found = _items.find(key);
        if (found == _items.end()) throw engine::Error(fmt::format("{0}: the key is not registered", _name));
        TFacade* facade = found->second.Get();
        if (facade == nullptr) throw engine::Error(fmt::format("{0}: the key's item has been destroyed", _name));
        return *facade;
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
