#pragma once
// AssetReadyPromise<TContract>: the promise of a spawn, seen through the pool's item type. A
// spawn asks for a concrete T and gets a Promise<T*> (or shared_ptr<T>); the preparation step
// (Reinitialize) is a virtual that cannot be a template, so it receives this view instead and
// settles the typed promise with an item handle. Copying it copies one shared pointer.
#include "core/assets/RequestedType.hpp"
#include "engine/promise/Promise.hpp"

#include <typeinfo>

namespace zem::core::assets {

template <typename TContract>
class AssetReadyPromise {
public:
    using Traits = PoolItemTraits<TContract>;
    template <typename T>
    using As = typename Traits::template As<T>;

    // A view of `promise`, which a caller holds as the promise of a T.
    template <typename T>
    static AssetReadyPromise For(const engine::Promise<As<T>>& promise) {
        return AssetReadyPromise(promise, RequestedType<TContract>::template Of<T>());
    }

    bool IsPending() const noexcept { return _promise.IsPending(); }
    // Whether `item` may settle the promise (it is a T, or null).
    bool Accepts(const TContract& item) const { return _type->Accepts(item); }
    // Resolves with the item as a T (null resolves with null); an item of another type rejects
    // the promise with an ItemTypeCastException.
    void Resolve(const TContract& item) const { _type->Settle(_promise, item); }
    void Reject(engine::ErrorPtr error) const { _promise.Reject(std::move(error)); }

    const std::type_info& RequestedTypeInfo() const noexcept { return _type->TypeInfo(); }
    const RequestedType<TContract>& Requested() const noexcept { return *_type; }
    // The typed promise, without its value.
    const engine::PromiseBase& Promise() const noexcept { return _promise; }

private:
    AssetReadyPromise(const engine::PromiseBase& promise, const RequestedType<TContract>& type)
        : _promise(promise),
          _type(&type) {}

    engine::PromiseBase _promise;
    const RequestedType<TContract>* _type;
};

} // namespace zem::core::assets
