#pragma once
// FactoryObject: the base of every pooled scene component (the item type of TemplatePool and
// AssetPool). The pool calls, in this order over an item's life:
//   OnCreated()    once, after the item was made (and put inactive under its group object);
//   OnSpawned()    each time it is handed out (after it was activated);
//   Reinitialize(assetParams, assetReadyPromise)   right after, to prepare it for this use: it
//                  must resolve the ready promise with itself once ready, possibly later; the
//                  spawn's caller receives the item only then;
//   OnDespawned()  each time it is returned (after it was deactivated and put back).
//
// The ready promise is the caller's promise of a concrete T seen through FactoryObject*:
// Resolve(this) hands the item out as a T (Accepts(this) tells whether it is one).
// ReinitializeAs<T>(params, promise) is the typed form for code that holds a Promise<T*>.
#include "core/assets/AssetReadyPromise.hpp"
#include "core/assets/FactoryObjectParams.hpp"
#include "engine/runtime/Component.hpp"

namespace zem::core::assets {

class FactoryObject : public engine::Component {
public:
    using ReadyPromise = AssetReadyPromise<FactoryObject*>;

    virtual void Reinitialize(const FactoryObjectParamsPtr& assetParams, const ReadyPromise& assetReadyPromise) = 0;
    virtual void OnCreated() {}
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}

    template <typename T>
    void ReinitializeAs(const FactoryObjectParamsPtr& assetParams, const engine::Promise<T*>& assetReadyPromise) {
        Reinitialize(assetParams, ReadyPromise::For<T>(assetReadyPromise));
    }
};

} // namespace zem::core::assets
