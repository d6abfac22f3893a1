#pragma once
// The spawn and despawn contract of the generic keyed pools, with 0 to 5 spawn parameters.
// Spawn<T>(key, params...) answers with a promise of a ready T (a type derived from the item
// type); Despawn(key, item) returns an item.
#include "core/assets/AssetReadyPromise.hpp"
#include "core/assets/detail/RecycledPromise.hpp"

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class IKeyedAsyncGenericMemoryPool {
    static_assert(sizeof...(TParams) <= 5, "pools pass at most 5 spawn parameters");

public:
    using Traits = PoolItemTraits<TContract>;
    template <typename T>
    using As = typename Traits::template As<T>;

    virtual ~IKeyedAsyncGenericMemoryPool() = default;

    template <typename T = typename Traits::Pointee>
    engine::Promise<As<T>> Spawn(const TKey& key, const TParams&... params) {
        auto ready = detail::NewRecycledPromise<As<T>>();
        SpawnInto(key, params..., AssetReadyPromise<TContract>::template For<T>(ready));
        return ready;
    }

    virtual void Despawn(const TKey& key, const TContract& item) = 0;
    template <typename T>
    void Despawn(const TKey& key, const As<T>& item) {
        Despawn(key, TContract(item));
    }

protected:
    // The body of Spawn: settles `ready` with a prepared item, or rejects it.
    virtual void SpawnInto(const TKey& key, const TParams&... params, AssetReadyPromise<TContract> ready) = 0;
};

} // namespace zem::core::assets
