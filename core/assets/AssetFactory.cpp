/*
 * Turns a loaded template into a pool item and settles the caller's promise with it, while the
 * loading itself is left to a subclass's InternalCreate. That override hands its outcome to
 * OnLoadAsset or OnLoadAssetFail.
 */
#include "core/assets/AssetFactory.hpp"

#include "core/assets/PoolErrors.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/InjectedInstantiate.hpp"

namespace zem::core::assets {

engine::Promise<FactoryObject*> AssetFactory::InternalCreate(const std::string& /*assetDataKey*/,
                                                             const Requested& /*type*/) {
    throw NotImplementedException("InternalCreate not implemented!");
}

void AssetFactory::OnLoadAsset(const engine::GameObject* loadedAsset, const engine::Promise<FactoryObject*>& promise,
                               const Requested& type) {
    if (loadedAsset == nullptr) {
        promise.Resolve(nullptr);
        return;
    }
    FactoryObject* item = nullptr;
    try {
        engine::InstantiateInjected(*loadedAsset, *_container, nullptr,
                                    [&](engine::GameObject& copy) { item = type.FindOrAddOn(copy); });
    } catch (...) {
        promise.Reject(engine::MakeError(std::current_exception()));
        return;
    }
    // Stands outside the try block, so only a failed copy becomes a rejection, not an exception
    // raised while resolving.
    promise.Resolve(item);
}

void AssetFactory::OnLoadAssetFail(const engine::ErrorPtr& exception, const engine::PromiseBase& promise) {
    // A null error is logged as "(no error)" and still passed to Reject as null.
    engine::Log::Error("AssetLoading: {0}", exception ? exception->FullText() : std::string("(no error)"));
    promise.Reject(exception);
}

} // namespace zem::core::assets
