#pragma once
// KeyedPoolBase<TInterface, TKey, TContract>: what both keyed pool families are built on, whatever
// pool interface they serve: the per-key stacks with their counts, the hooks around an item's
// creation, hand-out and return, handing out the top item, and the lifetime token that their
// promise continuations watch (they stop once the pool is gone). Main thread only.
#include "core/LifetimeToken.hpp"
#include "core/assets/PoolErrors.hpp"
#include "core/assets/PoolItemTraits.hpp"
#include "core/assets/detail/KeyedStacks.hpp"
#include "engine/base/TypeName.hpp"

#include <fmt/format.h>

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace zem::core::assets::detail {

template <typename TInterface, typename TKey, typename TContract>
class KeyedPoolBase : public TInterface {
public:
    using Traits = PoolItemTraits<TContract>;
    using Item = typename Traits::Pointee;
    using Stack = std::vector<TContract>;
    using Life = LifetimeToken<KeyedPoolBase>;

    KeyedPoolBase() = default;
    KeyedPoolBase(const KeyedPoolBase&) = delete;
    KeyedPoolBase& operator=(const KeyedPoolBase&) = delete;

    int NumTotal() const override { return _stacks.NumTotal(); }
    int NumActive() const override { return _stacks.NumActive(); }
    int NumInactive() const override { return _stacks.NumInactive(); }
    const std::type_info& ItemType() const override { return typeid(Item); }
    int NumTypes() const { return _stacks.NumTypes(); }
    // Per key; 0 for a key not yet registered.
    int StackActive(const TKey& key) const { return _stacks.StackActive(key); }
    int StackInactive(const TKey& key) const { return _stacks.StackInactive(key); }
    int StackTotal(const TKey& key) const { return _stacks.StackTotal(key); }
    const std::unordered_map<TKey, Stack>& InactiveItems() const noexcept { return _stacks.InactiveItems(); }

protected:
    virtual void OnCreated(const TKey& /*key*/, const TContract& /*item*/) {}
    virtual void OnSpawned(const TKey& /*key*/, const TContract& /*item*/) {}
    virtual void OnDespawned(const TKey& /*key*/, const TContract& /*item*/) {}

    const std::string& PoolName() const { return engine::TypeNameOf(*this); }

    // The idle stack of a known key with an item on top, or null.
    Stack* StackWithItem(const TKey& key) { return _stacks.FindWithItem(key); }
    // Hands out the top item: counted, then OnSpawned.
    TContract TakeTop(const TKey& key, Stack& stack) {
        TContract item = _stacks.TakeTop(key, stack);
        OnSpawned(key, item);
        return item;
    }
    // Takes an item back: an item already idle, a key never used or a key with nothing handed out
    // is a PoolAssertionException, and nothing changes; else counted back, pushed, OnDespawned.
    // Returns the key's stack.
    Stack& TakeBack(const TKey& key, const TContract& item) {
        _stacks.CheckReturn(key, item, [this]() -> const std::string& { return PoolName(); });
        Stack& stack = _stacks.PushReturned(key, item);
        OnDespawned(key, item);
        return stack;
    }

    // After ExpandPool(key), in the continuation (once CheckAlive passed): the key's idle stack with
    // an item on top; still nothing idle is a PoolAssertionException.
    Stack& GrownStack(const TKey& key) {
        Stack* stack = StackWithItem(key);
        if (stack == nullptr)
            throw PoolAssertionException(
                fmt::format("Pool {0} has no idle item for key {1} after growing", PoolName(), PoolKeyText(key)));
        return *stack;
    }
    // The last step of a growing spawn's chain: its failure rejects the spawn's promise, unless
    // that was settled already.
    template <typename TPromise>
    static auto RejectWhilePending(TPromise ready) {
        return [ready = std::move(ready)](const engine::ErrorPtr& error) {
            if (ready.IsPending()) ready.Reject(error);
        };
    }

    // What a continuation captures, and checks first thing with CheckAlive.
    typename Life::Watch Alive() const { return _life.Watched(); }
    static void CheckAlive(const typename Life::Watch& life) {
        if (life.Expired()) throw PoolAssertionException("The pool was destroyed before its items were ready");
    }

    KeyedStacks<TKey, TContract> _stacks;

private:
    Life _life{this};
};

} // namespace zem::core::assets::detail
