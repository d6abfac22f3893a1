#pragma once
// KeyedAsyncComponentMemoryPool<TKey, TContract, TParams...>: a plain keyed pool of scene
// components (see detail/ComponentPool). Moving an item under its group object keeps its world
// placement. A return for a key without group object logs an error line and leaves the item
// where it is.
//
// Not used by the game yet, and kept, with KeyedAsyncMemoryPoolBase (see there);
// tests/core/assets/KeyedAsyncComponentMemoryPoolTest.cpp covers it.
#include "core/assets/KeyedAsyncMemoryPool.hpp"
#include "core/assets/detail/ComponentPool.hpp"

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class KeyedAsyncComponentMemoryPool
    : public detail::ComponentPool<KeyedAsyncMemoryPool<TKey, TContract, TParams...>, TKey, TContract,
                                   detail::GroupParenting::KeepWorldPlacement, detail::MissingGroup::LeaveItem> {};

} // namespace zem::core::assets
