#pragma once
// KeyedAsyncGenericMemoryPoolBase<TKey, TContract>: the generic family's base. Per key it keeps a
// stack of idle items and a count of items handed out; it fills a new key with the settings'
// initial size, grows a key that ran dry by its expansion mode (one at a time, double, or not at
// all), resizes keys on request, and trims a key whose idle stack outgrows the maximum size on
// return (most recently returned first). Items come from an IAsyncGenericAssetFactory; creation
// may be asynchronous, so growing answers with promises.
//
// Typed operations (CreatePool<T>, Resize<T>, ...) name the concrete type T the factory is to
// make; the untyped forms ask for the item type itself. Hooks for subclasses: OnCreated,
// OnSpawned, OnDespawned, OnDestroyed (nothing in the base). Main thread only.
#include "core/assets/IAsyncGenericAssetFactory.hpp"
#include "core/assets/IGenericMemoryPool.hpp"
#include "core/assets/PoolErrors.hpp"
#include "core/assets/RequestedType.hpp"
#include "core/assets/detail/KeyedPoolBase.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/DiContainer.hpp"
#include "engine/di/DiError.hpp"
#include "engine/di/MemoryPoolSettings.hpp"
#include "engine/promise/Promise.hpp"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zem::core::assets {

template <typename TKey, typename TContract>
class KeyedAsyncGenericMemoryPoolBase : public detail::KeyedPoolBase<IGenericMemoryPool<>, TKey, TContract> {
    using Shared = detail::KeyedPoolBase<IGenericMemoryPool<>, TKey, TContract>;

public:
    using Shared::ItemType;
    using typename Shared::Item;
    using typename Shared::Stack;
    using typename Shared::Traits;
    using Factory = IAsyncGenericAssetFactory<TKey, TContract>;
    using Settings = engine::di::MemoryPoolSettings;
    using Requested = RequestedType<TContract>;
    using Shared::StackInactive;
    using Shared::StackTotal;

    // Called by the container after construction. Null settings mean the defaults (initial size
    // 0, no maximum, one at a time). Empties the pool's maps.
    void Construct(Factory& factory, engine::di::DiContainer& container, Settings* settings) {
        _factory = &factory;
        _container = &container;
        _settings = settings != nullptr ? *settings : Settings::Default;
        this->_stacks = {};
    }

    const Settings& PoolSettings() const noexcept { return _settings; }

    // --- returning ------------------------------------------------------------------------------
    // Returns an item. An item already idle, a key never used or a key with nothing handed out
    // is a PoolAssertionException, and nothing changes. A stack beyond the maximum size is
    // trimmed at once.
    virtual void Despawn(const TKey& key, const TContract& item) {
        const Stack& stack = this->TakeBack(key, item);
        if (static_cast<long long>(stack.size()) > _settings.MaxSize) Resize(key, _settings.MaxSize).Done();
    }

    // --- per-key operations ---------------------------------------------------------------------
    // Registers the key and fills it with the initial size (nothing while the container only
    // validates); resolves at once for a known key.
    template <typename T = Item>
    engine::Promise<void> CreatePool(const TKey& key) {
        return CreatePool(key, Requested::template Of<T>());
    }
    // CreatePool, then one growth step by the expansion mode. In the disabled mode a key that
    // has idle items after CreatePool needs no growth; one without is a PoolExceededFixedSizeException.
    template <typename T = Item>
    engine::Promise<void> ExpandPool(const TKey& key) {
        return ExpandPool(key, Requested::template Of<T>());
    }
    // Destroys idle items (most recently returned first) or creates new ones until the key has
    // `desiredPoolSize` idle items.
    template <typename T = Item>
    engine::Promise<void> Resize(const TKey& key, int desiredPoolSize) {
        return Resize(key, desiredPoolSize, Requested::template Of<T>());
    }
    template <typename T = Item>
    engine::Promise<void> ExpandBy(const TKey& key, int numToAdd) {
        return Resize(key, StackInactive(key) + numToAdd, Requested::template Of<T>());
    }
    template <typename T = Item>
    engine::Promise<void> ShrinkBy(const TKey& key, int numToRemove) {
        return Resize(key, StackInactive(key) - numToRemove, Requested::template Of<T>());
    }
    template <typename T = Item>
    engine::Promise<void> Clear(const TKey& key) {
        return Resize(key, 0, Requested::template Of<T>());
    }

protected:
    // --- hooks (OnCreated, OnSpawned, OnDespawned in the shared base) ---------------------------
    virtual void OnDestroyed(const TKey& /*key*/, const TContract& /*item*/) {}

    using Shared::CheckAlive;
    using Shared::OnCreated;
    using Shared::PoolName;

    engine::Promise<void> CreatePool(const TKey& key, const Requested& type) {
        if (this->_stacks.Contains(key)) return engine::Promise<void>::Resolved();
        if (_container != nullptr && _container->IsValidating()) return engine::Promise<void>::Resolved();
        this->_stacks.Register(key, _settings.InitialSize);
        return Fill(key, _settings.InitialSize, type);
    }

    engine::Promise<void> ExpandPool(const TKey& key, const Requested& type) {
        const auto life = this->Alive();
        return CreatePool(key, type).Then([this, life, key, &type]() -> engine::Promise<void> {
            CheckAlive(life);
            switch (_settings.ExpandMethod) {
            case engine::di::PoolExpandMethods::OneAtATime: return Resize(key, StackInactive(key) + 1, type);
            case engine::di::PoolExpandMethods::Double: {
                const int total = StackTotal(key);
                return Resize(key, StackInactive(key) + (total == 0 ? 1 : total), type);
            }
            case engine::di::PoolExpandMethods::Disabled:
                // A fixed-size key still hands out what its initial filling made.
                if (StackInactive(key) > 0) return engine::Promise<void>::Resolved();
                throw PoolExceededFixedSizeException(
                    fmt::format("Pool factory '{0}' exceeded its max size of '{1}'!", PoolName(), StackTotal(key)));
            }
            throw PoolAssertionException(fmt::format("Pool {0} has an unknown expansion mode {1}", PoolName(),
                                                     static_cast<int>(_settings.ExpandMethod)));
        });
    }

    engine::Promise<void> Resize(const TKey& key, int desiredPoolSize, const Requested& type) {
        if (StackInactive(key) == desiredPoolSize) return engine::Promise<void>::Resolved();
        if (_settings.ExpandMethod == engine::di::PoolExpandMethods::Disabled) {
            return engine::Promise<void>::Rejected(std::make_shared<const PoolExceededFixedSizeException>(
                fmt::format("Pool factory '{0}' attempted resize but pool set to fixed size of '{1}'!", PoolName(),
                            StackInactive(key))));
        }
        if (desiredPoolSize < 0) {
            return engine::Promise<void>::Rejected(
                std::make_shared<const PoolAssertionException>("Attempted to resize the pool to a negative amount"));
        }
        Stack& stack = this->_stacks.Register(key, _settings.InitialSize);
        while (static_cast<int>(stack.size()) > desiredPoolSize) {
            TContract item = stack.back();
            stack.pop_back();
            OnDestroyed(key, item);
        }
        if (static_cast<int>(stack.size()) == desiredPoolSize) return engine::Promise<void>::Resolved();
        // Resolves once this resize's own items are pushed. The stack is not required to hold
        // exactly the desired count then: with an asynchronous factory, other spawns of the key may
        // have pushed or taken items meanwhile.
        return Fill(key, desiredPoolSize - static_cast<int>(stack.size()), type);
    }

    // One new item from the factory, after OnCreated; not yet on any stack.
    engine::Promise<TContract> AllocNew(const TKey& key, const Requested& type) {
        if (_factory == nullptr)
            throw PoolAssertionException(fmt::format("Pool {0} has no factory: Construct was not called", PoolName()));
        engine::Promise<TContract> created;
        try {
            created = _factory->Create(key, type);
        } catch (...) {
            throw engine::di::DiError(fmt::format("Error during construction of type '{0}' via {1}.Create method!",
                                                  engine::TypeName(ItemType()), PoolName()),
                                      engine::MakeError(std::current_exception()));
        }
        const auto life = this->Alive();
        return created.Then([this, life, key](const TContract& item) -> TContract {
            CheckAlive(life);
            if (Traits::IsNull(item))
                throw PoolAssertionException(fmt::format("Factory '{0}' returned null value when creating via {1}!",
                                                         engine::TypeNameOf(*_factory), PoolName()));
            try {
                OnCreated(key, item);
            } catch (...) {
                engine::ErrorPtr error = engine::MakeError(std::current_exception());
                engine::Log::Error("Pool: Error during construction of type {0}: {1}", engine::TypeName(ItemType()),
                                   error->FullText());
            }
            return item;
        });
    }

private:
    // Creates `count` items one after another, pushing each before the next is asked for.
    // Synchronous factories are served in a loop; an asynchronous one continues in its handler.
    engine::Promise<void> Fill(const TKey& key, int count, const Requested& type) {
        while (count > 0) {
            engine::Promise<TContract> created = AllocNew(key, type);
            if (!created.IsResolved()) {
                const auto life = this->Alive();
                return created.Then([this, life, key, count, &type](const TContract& item) -> engine::Promise<void> {
                    CheckAlive(life);
                    this->_stacks.Register(key, _settings.InitialSize).push_back(item);
                    return Fill(key, count - 1, type);
                });
            }
            this->_stacks.Register(key, _settings.InitialSize).push_back(created.Value());
            --count;
        }
        return engine::Promise<void>::Resolved();
    }

    Factory* _factory = nullptr;
    Settings _settings = Settings::Default;
    engine::di::DiContainer* _container = nullptr;
};

} // namespace zem::core::assets
