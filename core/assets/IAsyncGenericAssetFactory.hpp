#pragma once
// The factory contract of the generic keyed pools, with 0 to 3 creation parameters: Create<T>
// makes an item for a key and answers with a promise of it as a T. The pools call the form
// without parameters.
#include "core/assets/PoolErrors.hpp"
#include "core/assets/RequestedType.hpp"
#include "engine/promise/Promise.hpp"

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class IAsyncGenericAssetFactory {
    static_assert(sizeof...(TParams) <= 3, "factories take at most 3 creation parameters");

public:
    using Traits = PoolItemTraits<TContract>;
    template <typename T>
    using As = typename Traits::template As<T>;

    virtual ~IAsyncGenericAssetFactory() = default;

    // Makes an item that is a `type` (or fails). Derived factories override this one.
    virtual engine::Promise<TContract> Create(const TKey& key, const TParams&... params,
                                              const RequestedType<TContract>& type) = 0;

    // The typed form: the item as a T; an item of another type rejects with an ItemTypeCastException.
    template <typename T = typename Traits::Pointee>
    engine::Promise<As<T>> Create(const TKey& key, const TParams&... params) {
        return Create(key, params..., RequestedType<TContract>::template Of<T>()).Then([](const TContract& item) {
            As<T> cast = Traits::template Cast<T>(item);
            if (!Traits::IsNull(item) && Traits::IsNull(cast))
                throw ItemTypeCastException(Traits::TypeNameOf(item), engine::TypeName<T>());
            return cast;
        });
    }
};

} // namespace zem::core::assets
