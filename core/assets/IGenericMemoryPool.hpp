#pragma once
// IGenericMemoryPool<>: the counters every pool of the generic family offers.
// IGenericMemoryPool<TContract, TParams...>: the unkeyed spawn/despawn contract with 0 to 5 spawn
// parameters, kept for completeness; no pool of the framework implements it.
#include "core/assets/AssetReadyPromise.hpp"
#include "core/assets/detail/RecycledPromise.hpp"

#include <typeinfo>

namespace zem::core::assets {

template <typename... Ts>
class IGenericMemoryPool;

template <>
class IGenericMemoryPool<> {
public:
    virtual ~IGenericMemoryPool() = default;

    virtual int NumTotal() const = 0;
    virtual int NumActive() const = 0;
    virtual int NumInactive() const = 0;
    // The type of the pooled items (the pointee of the item handles).
    virtual const std::type_info& ItemType() const = 0;
};

template <typename TContract, typename... TParams>
class IGenericMemoryPool<TContract, TParams...> : public IGenericMemoryPool<> {
    static_assert(sizeof...(TParams) <= 5, "pools pass at most 5 spawn parameters");

public:
    template <typename T>
    using As = typename PoolItemTraits<TContract>::template As<T>;

    // A promise of a ready T.
    template <typename T = typename PoolItemTraits<TContract>::Pointee>
    engine::Promise<As<T>> Spawn(const TParams&... params) {
        auto ready = detail::NewRecycledPromise<As<T>>();
        SpawnInto(params..., AssetReadyPromise<TContract>::template For<T>(ready));
        return ready;
    }
    virtual void Despawn(const TContract& item) = 0;

protected:
    // Settles `ready` with a prepared item (or rejects it).
    virtual void SpawnInto(const TParams&... params, AssetReadyPromise<TContract> ready) = 0;
};

} // namespace zem::core::assets
