#pragma once
// FactoryObjectPool<TKey>: a generic component pool of FactoryObject items with
// FactoryObjectParams, whose hooks also tell the item: after the component pool's own step,
// OnCreated / OnSpawned / OnDespawned of the item run; the preparation step is the item's own
// Reinitialize, which resolves the ready promise itself. TemplatePool and AssetPool are its two
// keyings.
#include "core/assets/FactoryObject.hpp"
#include "core/assets/FactoryObjectParams.hpp"
#include "core/assets/KeyedAsyncGenericComponentMemoryPool.hpp"

namespace zem::core::assets {

template <typename TKey>
class FactoryObjectPool : public KeyedAsyncGenericComponentMemoryPool<TKey, FactoryObject*, FactoryObjectParamsPtr> {
    using Base = KeyedAsyncGenericComponentMemoryPool<TKey, FactoryObject*, FactoryObjectParamsPtr>;

protected:
    void OnCreated(const TKey& key, FactoryObject* const& item) override {
        Base::OnCreated(key, item);
        item->OnCreated();
    }
    void OnSpawned(const TKey& key, FactoryObject* const& item) override {
        Base::OnSpawned(key, item);
        item->OnSpawned();
    }
    void OnDespawned(const TKey& key, FactoryObject* const& item) override {
        Base::OnDespawned(key, item);
        item->OnDespawned();
    }
    void Reinitialize(const FactoryObjectParamsPtr& assetParams, FactoryObject* const& item,
                      const typename Base::ReadyPromise& assetReadyPromise) override {
        item->Reinitialize(assetParams, assetReadyPromise);
    }
};

} // namespace zem::core::assets
