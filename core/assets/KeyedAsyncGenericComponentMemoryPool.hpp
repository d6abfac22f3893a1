#pragma once
// KeyedAsyncGenericComponentMemoryPool<TKey, TContract, TParams...>: a generic keyed pool of
// scene components (TContract is a pointer to a component type). Idle items are inactive and
// wait under one group object per key; a spawned item is activated where it stands (the caller
// moves it where it belongs); an item destroyed by a resize or a trim has its object destroyed.
#include "core/assets/KeyedAsyncGenericMemoryPool.hpp"
#include "core/assets/detail/PoolGroupObjects.hpp"
#include "engine/runtime/Object.hpp"

#include <type_traits>

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class KeyedAsyncGenericComponentMemoryPool : public KeyedAsyncGenericMemoryPool<TKey, TContract, TParams...> {
    static_assert(std::is_pointer_v<TContract> &&
                      std::is_base_of_v<engine::Component, std::remove_pointer_t<TContract>>,
                  "a component pool holds pointers to scene components");

public:
    // Group objects are made under `parent` (nullptr: at the root of the active scene); the map
    // of group objects starts empty.
    void SetTransformGroup(engine::Transform* parent) { _transformGroup.SetParent(parent); }
    void SetTransformGroup(engine::Transform& parent) { _transformGroup.SetParent(&parent); }
    // The key's group object, or null.
    engine::Transform* GroupOf(const TKey& key) const { return _transformGroup.Find(key); }

protected:
    void OnCreated(const TKey& key, const TContract& item) override {
        item->GameObject().SetActive(false);
        item->Transform().SetParent(&_transformGroup.FindOrMake(key), false);
    }

    void OnSpawned(const TKey& /*key*/, const TContract& item) override { item->GameObject().SetActive(true); }

    void OnDespawned(const TKey& key, const TContract& item) override {
        item->GameObject().SetActive(false);
        engine::Transform* group = _transformGroup.Find(key);
        if (group == nullptr) {
            engine::Log::Error("Stack not found for despawn with key {0}, item {1}", PoolKeyText(key), PoolKeyText(item));
            group = &_transformGroup.Make(key);
        }
        item->Transform().SetParent(group, false);
    }

    void OnDestroyed(const TKey& /*key*/, const TContract& item) override { engine::Object::Destroy(item->GameObject()); }

private:
    detail::PoolGroupObjects<TKey> _transformGroup;
};

} // namespace zem::core::assets
