#pragma once
// KeyedAsyncMemoryPoolBase<TKey, TContract>: the plain family's base, on the container's pool
// interface. It keeps the same per-key bookkeeping as the generic family, with these differences:
// no initial filling (a key is registered on its first growth), growth by one item, by the
// whole pool's total (double) or not at all, never a trim on return, and the pool-wide
// operations of the container's interface (Resize, Clear, ExpandBy, ShrinkBy, Despawn without
// key) raise a NotImplementedException. Main thread only.
#include "core/assets/IAsyncAssetFactory.hpp"
#include "core/assets/PoolErrors.hpp"
#include "core/assets/detail/KeyedStacks.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/di/DiError.hpp"
#include "engine/di/IMemoryPool.hpp"
#include "engine/di/MemoryPoolSettings.hpp"
#include "engine/promise/Promise.hpp"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>

namespace zem::core::assets {

template <typename TKey, typename TContract>
class KeyedAsyncMemoryPoolBase : public engine::di::IMemoryPool {
public:
    using Traits = PoolItemTraits<TContract>;
    using Item = typename Traits::Pointee;
    using Factory = IAsyncAssetFactory<TKey, TContract>;
    using Settings = engine::di::MemoryPoolSettings;
    using Stack = std::vector<TContract>;

    KeyedAsyncMemoryPoolBase() = default;
    KeyedAsyncMemoryPoolBase(const KeyedAsyncMemoryPoolBase&) = delete;
    KeyedAsyncMemoryPoolBase& operator=(const KeyedAsyncMemoryPoolBase&) = delete;

    // Called by the container after construction. Null settings stay unset: the pool then
    // grows by the defaults (one at a time, no initial capacity).
    void Construct(Factory& factory, Settings* settings) {
        _factory = &factory;
        _settings = settings != nullptr ? std::optional<Settings>(*settings) : std::nullopt;
        _stacks = {};
    }

    int NumTotal() const override { return _stacks.NumTotal(); }
    int NumActive() const override { return _stacks.NumActive(); }
    int NumInactive() const override { return _stacks.NumInactive(); }
    const std::type_info& ItemType() const override { return typeid(Item); }
    int NumTypes() const { return _stacks.NumTypes(); }
    int StackActive(const TKey& key) const { return _stacks.StackActive(key); }
    int StackInactive(const TKey& key) const { return _stacks.StackInactive(key); }
    int StackTotal(const TKey& key) const { return _stacks.StackTotal(key); }
    const std::unordered_map<TKey, Stack>& InactiveItems() const noexcept { return _stacks.InactiveItems(); }
    // The settings given at construction, or null.
    const Settings* PoolSettings() const noexcept { return _settings ? &*_settings : nullptr; }

    void Resize(int /*desiredPoolSize*/) override { ThrowNotImplemented("Resize"); }
    void Clear() override { ThrowNotImplemented("Clear"); }
    void ExpandBy(int /*numToAdd*/) override { ThrowNotImplemented("ExpandBy"); }
    void ShrinkBy(int /*numToRemove*/) override { ThrowNotImplemented("ShrinkBy"); }
    void Despawn(void* /*item*/) override { ThrowNotImplemented("Despawn without a key"); }

    // Returns an item; the same checks as the generic family, and no trim.
    virtual void Despawn(const TKey& key, const TContract& item) {
        _stacks.CheckReturn(key, item, [this]() -> const std::string& { return PoolName(); });
        _stacks.PushReturned(key, item);
        OnDespawned(key, item);
    }

protected:
    virtual void OnDespawned(const TKey& /*key*/, const TContract& /*item*/) {}
    virtual void OnSpawned(const TKey& /*key*/, const TContract& /*item*/) {}
    virtual void OnCreated(const TKey& /*key*/, const TContract& /*item*/) {}

    const std::string& PoolName() const { return engine::TypeNameOf(*this); }

    // Registers the key if needed, then grows it by the expansion mode. The disabled mode (and
    // an unknown one) raises at once.
    engine::Promise<void> ExpandPool(const TKey& key) {
        const Settings& settings = _settings ? *_settings : Settings::Default;
        _stacks.Register(key, settings.InitialSize);
        switch (settings.ExpandMethod) {
        case engine::di::PoolExpandMethods::OneAtATime:
            return AllocAndPush(key);
        case engine::di::PoolExpandMethods::Double: {
            const int count = NumTotal() == 0 ? 1 : NumTotal();
            engine::Promise<void> first = AllocAndPush(key);
            for (int i = 1; i < count; ++i) AllocAndPush(key).Done();
            return first;
        }
        case engine::di::PoolExpandMethods::Disabled:
            throw PoolExceededFixedSizeException(
                fmt::format("Pool factory '{0}' exceeded its max size of '{1}'!", PoolName(), NumTotal()));
        }
        throw PoolAssertionException(
            fmt::format("Pool {0} has an unknown expansion mode {1}", PoolName(), static_cast<int>(settings.ExpandMethod)));
    }

    // One new item: the factory's, checked for null, after OnCreated (whose error rejects it).
    engine::Promise<TContract> AllocNew(const TKey& key) {
        if (_factory == nullptr)
            throw PoolAssertionException(fmt::format("Pool {0} has no factory: Construct was not called", PoolName()));
        engine::Promise<TContract> created;
        try {
            created = _factory->Create(key);
        } catch (...) {
            throw engine::di::DiError(fmt::format("Error during construction of type '{0}' via {1}.Create method!",
                                                  engine::TypeName(ItemType()), PoolName()),
                                      engine::MakeError(std::current_exception()));
        }
        std::weak_ptr<int> life = _life;
        return created
            .Then([this, life](const TContract& item) -> TContract {
                CheckAlive(life);
                if (Traits::IsNull(item))
                    throw PoolAssertionException(fmt::format("Factory '{0}' returned null value when creating via {1}!",
                                                             engine::TypeNameOf(*_factory), PoolName()));
                return item;
            })
            .Then([this, life, key](const TContract& item) -> TContract {
                CheckAlive(life);
                OnCreated(key, item);
                return item;
            });
    }

    // The idle stack of a known key with an item on top, or null.
    Stack* StackWithItem(const TKey& key) { return _stacks.FindWithItem(key); }
    TContract TakeTop(const TKey& key, Stack& stack) {
        TContract item = _stacks.TakeTop(key, stack);
        OnSpawned(key, item);
        return item;
    }

    static void CheckAlive(const std::weak_ptr<int>& life) {
        if (life.expired()) throw PoolAssertionException("The pool was destroyed before its items were ready");
    }
    std::shared_ptr<int> _life = std::make_shared<int>(0);

private:
    engine::Promise<void> AllocAndPush(const TKey& key) {
        std::weak_ptr<int> life = _life;
        return AllocNew(key).Then([this, life, key](const TContract& item) {
            CheckAlive(life);
            _stacks.Register(key, 0).push_back(item);
        });
    }

    [[noreturn]] void ThrowNotImplemented(const char* operation) const {
        throw NotImplementedException(fmt::format("{0} is not implemented by {1}", operation, PoolName()));
    }

    Factory* _factory = nullptr;
    std::optional<Settings> _settings;
    detail::KeyedStacks<TKey, TContract> _stacks;
};

} // namespace zem::core::assets
