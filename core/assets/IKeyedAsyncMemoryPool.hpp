#pragma once
// The spawn and despawn contract of the plain keyed pools, with 0 to 5 spawn parameters: one
// item type, a promise of an item prepared by the pool's synchronous Reinitialize.
//
// Not used by the game yet, and kept, with KeyedAsyncMemoryPoolBase (see there).
#include "engine/promise/Promise.hpp"

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class IKeyedAsyncMemoryPool {
    static_assert(sizeof...(TParams) <= 5, "pools pass at most 5 spawn parameters");

public:
    virtual ~IKeyedAsyncMemoryPool() = default;

    virtual engine::Promise<TContract> Spawn(const TKey& key, const TParams&... params) = 0;
    virtual void Despawn(const TKey& key, const TContract& item) = 0;
};

} // namespace zem::core::assets
