#pragma once
// The factory contract of the plain keyed pools, with 0 to 3 creation parameters. The pools
// call the form without parameters.
//
// Not used by the game yet, and kept, with KeyedAsyncMemoryPoolBase (see there).
#include "engine/promise/Promise.hpp"

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class IAsyncAssetFactory {
    static_assert(sizeof...(TParams) <= 3, "factories take at most 3 creation parameters");

public:
    virtual ~IAsyncAssetFactory() = default;

    virtual engine::Promise<TContract> Create(const TKey& key, const TParams&... params) = 0;
};

} // namespace zem::core::assets
