#pragma once
// SimpleFactoryObject: a FactoryObject that only keeps its spawn parameters and is ready at once.
// Asked for a type it is not, it resolves the ready promise with null.
//
// Not used by the game yet: each pooled item of the game is a view with its own Reinitialize. Kept
// as the plain item for pools whose items need no preparation; the pool tests use it.
#include "core/assets/FactoryObject.hpp"

#include <string>

namespace zem::core::assets {

class SimpleFactoryObject : public FactoryObject {
public:
    void Reinitialize(const FactoryObjectParamsPtr& assetParams, const ReadyPromise& assetReadyPromise) override;

    // The kept parameters' asset key (empty before the first spawn).
    const std::string& AssetDataKey() const noexcept;
    const FactoryObjectParamsPtr& AssetParams() const noexcept { return _assetParams; }

private:
    FactoryObjectParamsPtr _assetParams;
};

} // namespace zem::core::assets
