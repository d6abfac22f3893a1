#pragma once
// KeyedAsyncGenericMemoryPool<TKey, TContract, TParams...>: the generic keyed pool with 0 to 5
// spawn parameters (the parameter types come last here, as C++ wants of a pack).
//
//   Spawn<T>(key, params...)  takes the key's most recently returned idle item, or grows the key
//                             when it has none; then prepares the item (Reinitialize) and answers
//                             with a promise that resolves once the item is ready.
//   Reinitialize(params..., item, ready)   the preparation step; the base resolves `ready` with
//                             the item at once, an override prepares the item and resolves it
//                             itself, possibly later. An error it raises is logged ("Error during
//                             pool item Reinitialize") and a still-pending ready promise is
//                             resolved with the item anyway.
//
// A warm spawn (an idle item waiting) allocates nothing: its promise state is recycled.
#include "core/assets/IKeyedAsyncGenericMemoryPool.hpp"
#include "core/assets/KeyedAsyncGenericMemoryPoolBase.hpp"

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class KeyedAsyncGenericMemoryPool : public KeyedAsyncGenericMemoryPoolBase<TKey, TContract>,
                                    public IKeyedAsyncGenericMemoryPool<TKey, TContract, TParams...> {
public:
    using Base = KeyedAsyncGenericMemoryPoolBase<TKey, TContract>;
    using Interface = IKeyedAsyncGenericMemoryPool<TKey, TContract, TParams...>;
    using ReadyPromise = AssetReadyPromise<TContract>;
    template <typename T>
    using As = typename Base::Traits::template As<T>;

    using Interface::Despawn;
    using Interface::Spawn;
    void Despawn(const TKey& key, const TContract& item) override { Base::Despawn(key, item); }

    // The preparation step with the ready promise of a T (typed wrapper of the virtual above).
    template <typename T>
    void TryReinitialize(const TKey& key, const TParams&... params, const TContract& item,
                         const engine::Promise<As<T>>& assetReadyPromise) {
        TryReinitialize(key, params..., item, ReadyPromise::template For<T>(assetReadyPromise));
    }

    // Calls Reinitialize; an error it raises is logged and the item delivered all the same.
    void TryReinitialize(const TKey& /*key*/, const TParams&... params, const TContract& item,
                         const ReadyPromise& assetReadyPromise) {
        try {
            Reinitialize(params..., item, assetReadyPromise);
        } catch (...) {
            engine::ErrorPtr error = engine::MakeError(std::current_exception());
            engine::Log::Error("Error during pool item Reinitialize: {0}", error->FullText());
            if (assetReadyPromise.IsPending()) assetReadyPromise.Resolve(item);
        }
    }

protected:
    virtual void Reinitialize(const TParams&... /*params*/, const TContract& item,
                              const ReadyPromise& assetReadyPromise) {
        assetReadyPromise.Resolve(item);
    }

    void SpawnInto(const TKey& key, const TParams&... params, ReadyPromise ready) override {
        if (auto* stack = this->StackWithItem(key)) {
            if (!ready.Accepts(stack->back())) {
                ready.Reject(std::make_shared<const ItemTypeCastException>(CastError(stack->back(), ready)));
                return;
            }
            TContract item = this->TakeTop(key, *stack);
            TryReinitialize(key, params..., item, ready);
            return;
        }
        const auto life = this->Alive();
        Base::ExpandPool(key, ready.Requested())
            .Then([this, life, key, params..., ready] {
                this->CheckAlive(life);
                auto& stack = this->GrownStack(key);
                if (!ready.Accepts(stack.back())) throw CastError(stack.back(), ready);
                TContract item = this->TakeTop(key, stack);
                TryReinitialize(key, params..., item, ready);
            })
            .Catch(this->RejectWhilePending(ready));
    }

private:
    static ItemTypeCastException CastError(const TContract& item, const ReadyPromise& ready) {
        return ItemTypeCastException(Base::Traits::TypeNameOf(item), engine::TypeName(ready.RequestedTypeInfo()));
    }
};

} // namespace zem::core::assets
