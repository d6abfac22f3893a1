#pragma once
// ComponentPool<TPool, TKey, TContract, parenting, missingGroup>: what a keyed pool of scene
// components adds to its pool family (TPool, plain or generic): idle items are inactive and wait
// under one group object per key; a spawned item is activated where it stands (the caller moves
// it where it belongs). The two families differ only in how an item is put under its group
// object and in what a return does when the key's group object is gone (it logs an error line
// either way): the two template values say which.
#include "core/assets/PoolItemTraits.hpp"
#include "core/assets/detail/PoolGroupObjects.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Component.hpp"

#include <type_traits>

namespace zem::core::assets::detail {

// Whether an item moved under its group object keeps its world placement or its local one.
enum class GroupParenting { KeepWorldPlacement, KeepLocalPlacement };
// A return for a key whose group object is gone: the item stays where it is, or the group object
// is made again and the item goes under it.
enum class MissingGroup { LeaveItem, MakeAgain };

template <typename TPool, typename TKey, typename TContract, GroupParenting parenting, MissingGroup missingGroup>
class ComponentPool : public TPool {
    static_assert(std::is_pointer_v<TContract> &&
                      std::is_base_of_v<engine::Component, std::remove_pointer_t<TContract>>,
                  "a component pool holds pointers to scene components");
    static constexpr bool WorldPositionStays = parenting == GroupParenting::KeepWorldPlacement;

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
        item->Transform().SetParent(&_transformGroup.FindOrMake(key), WorldPositionStays);
    }

    void OnSpawned(const TKey& /*key*/, const TContract& item) override { item->GameObject().SetActive(true); }

    void OnDespawned(const TKey& key, const TContract& item) override {
        item->GameObject().SetActive(false);
        engine::Transform* group = _transformGroup.Find(key);
        if (group == nullptr) {
            engine::Log::Error("Stack not found for despawn with key {0}, item {1}", PoolKeyText(key),
                               PoolKeyText(item));
            if constexpr (missingGroup == MissingGroup::LeaveItem) {
                return;
            } else {
                group = &_transformGroup.Make(key);
            }
        }
        item->Transform().SetParent(group, WorldPositionStays);
    }

private:
    PoolGroupObjects<TKey> _transformGroup;
};

} // namespace zem::core::assets::detail
