/*
 * Stores the spawn parameters before settling the ready promise, because handlers run while it
 * settles and may already read AssetDataKey.
 */
#include "core/assets/SimpleFactoryObject.hpp"

namespace zem::core::assets {

void SimpleFactoryObject::Reinitialize(const FactoryObjectParamsPtr& assetParams,
                                       const ReadyPromise& assetReadyPromise) {
    _assetParams = assetParams;
    assetReadyPromise.Resolve(assetReadyPromise.Accepts(this) ? this : nullptr);
}

const std::string& SimpleFactoryObject::AssetDataKey() const noexcept {
    // Static, so the returned reference stays valid when no parameters are held.
    static const std::string empty;
    return _assetParams ? _assetParams->AssetDataKey : empty;
}

} // namespace zem::core::assets
