#pragma once
// KeyedAsyncMemoryPool<TKey, TContract, TParams...>: the plain keyed pool with 0 to 5 spawn
// parameters. Spawn(key, params...) takes the key's most recently returned idle item or grows
// the key, counts the item and runs OnSpawned, then Reinitialize(params..., item) (nothing in the
// base), and resolves with the item. An error of Reinitialize returns the item to the pool and
// rejects the spawn. A warm spawn allocates nothing.
//
// Not used by the game yet, and kept, with KeyedAsyncMemoryPoolBase (see there).
#include "core/assets/IKeyedAsyncMemoryPool.hpp"
#include "core/assets/KeyedAsyncMemoryPoolBase.hpp"
#include "core/assets/detail/RecycledPromise.hpp"

namespace zem::core::assets {

template <typename TKey, typename TContract, typename... TParams>
class KeyedAsyncMemoryPool : public KeyedAsyncMemoryPoolBase<TKey, TContract>,
                             public IKeyedAsyncMemoryPool<TKey, TContract, TParams...> {
public:
    using Base = KeyedAsyncMemoryPoolBase<TKey, TContract>;
    using Base::Despawn;
    void Despawn(const TKey& key, const TContract& item) override { Base::Despawn(key, item); }

    engine::Promise<TContract> Spawn(const TKey& key, const TParams&... params) override {
        engine::Promise<TContract> ready = detail::NewRecycledPromise<TContract>();
        if (auto* stack = this->StackWithItem(key)) {
            Deliver(key, params..., *stack, ready);
            return ready;
        }
        const auto life = this->Alive();
        this->ExpandPool(key)
            .Then([this, life, key, params..., ready] {
                this->CheckAlive(life);
                Deliver(key, params..., this->GrownStack(key), ready);
            })
            .Catch(this->RejectWhilePending(ready));
        return ready;
    }

protected:
    virtual void Reinitialize(const TParams&... /*params*/, const TContract& /*item*/) {}

private:
    void Deliver(const TKey& key, const TParams&... params, typename Base::Stack& stack,
                 const engine::Promise<TContract>& ready) {
        TContract item = this->TakeTop(key, stack);
        try {
            Reinitialize(params..., item);
        } catch (...) {
            // The caller never receives the item: take it back, so the key's counts stay true and
            // the item is not lost to the pool.
            const engine::ErrorPtr error = engine::MakeError(std::current_exception());
            Despawn(key, item);
            ready.Reject(error);
            return;
        }
        ready.Resolve(item);
    }
};

} // namespace zem::core::assets
