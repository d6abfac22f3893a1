#pragma once
// KeyedAsyncGenericComponentMemoryPool<TKey, TContract, TParams...>: a generic keyed pool of
// scene components (see detail/ComponentPool). Moving an item under its group object keeps its
// local placement; a return for a key whose group object is gone logs an error line and makes
// the group object again; an item destroyed by a resize or a trim has its object destroyed.
#include "core/assets/KeyedAsyncGenericMemoryPool.hpp"
#include "core/assets/detail/ComponentPool.hpp"
#include "engine/runtime/Object.hpp"

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class KeyedAsyncGenericComponentMemoryPool
    : public detail::ComponentPool<KeyedAsyncGenericMemoryPool<TKey, TContract, TParams...>, TKey, TContract,
                                   detail::GroupParenting::KeepLocalPlacement, detail::MissingGroup::MakeAgain> {
protected:
    void OnDestroyed(const TKey& /*key*/, const TContract& item) override {
        engine::Object::Destroy(item->GameObject());
    }
};

} // namespace zem::core::assets
