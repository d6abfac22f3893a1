#pragma once
// KeyedAsyncMemoryPoolBase<TKey, TContract>: the plain family's base, on the container's pool
// interface. It keeps the same per-key bookkeeping as the generic family, with these differences:
// no initial filling (a key is registered on its first growth), growth by one item, by the
// whole pool's total (double) or not at all, never a trim on return, and the pool-wide
// operations of the container's interface (Resize, Clear, ExpandBy, ShrinkBy, Despawn without
// key) raise a NotImplementedException. Main thread only.
//
// Not used by the game yet: the game's pools are the generic family (TemplatePool over
// KeyedAsyncGenericMemoryPool), whose items are any template's copies. The plain family is kept for
// pools of one item type bound through the container's pool interface (engine::di::IMemoryPool);
// tests/core/assets/KeyedAsyncMemoryPoolTest.cpp covers it.
#include "core/assets/IAsyncAssetFactory.hpp"
#include "core/assets/PoolErrors.hpp"
#include "core/assets/detail/KeyedPoolBase.hpp"
#include "engine/base/Log.hpp"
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
class KeyedAsyncMemoryPoolBase : public detail::KeyedPoolBase<engine::di::IMemoryPool, TKey, TContract> {
    using Shared = detail::KeyedPoolBase<engine::di::IMemoryPool, TKey, TContract>;

public:
    using Shared::ItemType;
    using typename Shared::Item;
    using typename Shared::Stack;
    using typename Shared::Traits;
    using Factory = IAsyncAssetFactory<TKey, TContract>;
    using Settings = engine::di::MemoryPoolSettings;
    using Shared::NumTotal;

    // Called by the container after construction. Null settings stay unset: the pool then
    // grows by the defaults (one at a time, no initial capacity).
    void Construct(Factory& factory, Settings* settings) {
        _factory = &factory;
        _settings = settings != nullptr ? std::optional<Settings>(*settings) : std::nullopt;
        this->_stacks = {};
    }

    // The settings given at construction, or null.
    const Settings* PoolSettings() const noexcept { return _settings ? &*_settings : nullptr; }

    void Resize(int /*desiredPoolSize*/) override { ThrowNotImplemented("Resize"); }
    void Clear() override { ThrowNotImplemented("Clear"); }
    void ExpandBy(int /*numToAdd*/) override { ThrowNotImplemented("ExpandBy"); }
    void ShrinkBy(int /*numToRemove*/) override { ThrowNotImplemented("ShrinkBy"); }
    void Despawn(void* /*item*/) override { ThrowNotImplemented("Despawn without a key"); }

    // Returns an item; the same checks as the generic family, and no trim.
    virtual void Despawn(const TKey& key, const TContract& item) { this->TakeBack(key, item); }

protected:
    using Shared::CheckAlive;
    using Shared::OnCreated;
    using Shared::PoolName;

    // Registers the key if needed, then grows it by the expansion mode. The disabled mode (and
    // an unknown one) raises at once.
    engine::Promise<void> ExpandPool(const TKey& key) {
        const Settings& settings = _settings ? *_settings : Settings::Default;
        this->_stacks.Register(key, settings.InitialSize);
        switch (settings.ExpandMethod) {
        case engine::di::PoolExpandMethods::OneAtATime: return AllocAndPush(key);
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
        throw PoolAssertionException(fmt::format("Pool {0} has an unknown expansion mode {1}", PoolName(),
                                                 static_cast<int>(settings.ExpandMethod)));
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
        const auto life = this->Alive();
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

private:
    engine::Promise<void> AllocAndPush(const TKey& key) {
        const auto life = this->Alive();
        return AllocNew(key).Then([this, life, key](const TContract& item) {
            CheckAlive(life);
            this->_stacks.Register(key, 0).push_back(item);
        });
    }

    [[noreturn]] void ThrowNotImplemented(const char* operation) const {
        throw NotImplementedException(fmt::format("{0} is not implemented by {1}", operation, PoolName()));
    }

    Factory* _factory = nullptr;
    std::optional<Settings> _settings;
};

} // namespace zem::core::assets
