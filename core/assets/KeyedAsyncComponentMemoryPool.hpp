#pragma once
// KeyedAsyncComponentMemoryPool<TKey, TContract, TParams...>: a plain keyed pool of scene
// components. Idle items are inactive under one group object per key; moving an item under its
// group keeps its world placement. A return for a key without group object logs a warning and
// leaves the item where it is.
#include "core/assets/KeyedAsyncMemoryPool.hpp"
#include "core/assets/detail/PoolGroupObjects.hpp"

#include <type_traits>

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class KeyedAsyncComponentMemoryPool : public KeyedAsyncMemoryPool<TKey, TContract, TParams...> {
    static_assert(std::is_pointer_v<TContract> &&
                      std::is_base_of_v<engine::Component, std::remove_pointer_t<TContract>>,
                  "a component pool holds pointers to scene components");

public:
    void SetTransformGroup(engine::Transform* parent) { _transformGroup.SetParent(parent); }
    void SetTransformGroup(engine::Transform& parent) { _transformGroup.SetParent(&parent); }
    engine::Transform* GroupOf(const TKey& key) const { return _transformGroup.Find(key); }

protected:
    void OnCreated(const TKey& key, const TContract& item) override {
        item->GameObject().SetActive(false);
        item->Transform().SetParent(&_transformGroup.FindOrMake(key), true);
    }

    void OnSpawned(const TKey& /*key*/, const TContract& item) override { item->GameObject().SetActive(true); }

    void OnDespawned(const TKey& key, const TContract& item) override {
        item->GameObject().SetActive(false);
        engine::Transform* group = _transformGroup.Find(key);
        if (group == nullptr) {
            engine::Log::Error("Stack not found for despawn with key {0}, item {1}", PoolKeyText(key), PoolKeyText(item));
            return;
        }
        item->Transform().SetParent(group, true);
    }

private:
    detail::PoolGroupObjects<TKey> _transformGroup;
};

} // namespace zem::core::assets
