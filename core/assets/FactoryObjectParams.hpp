#pragma once
// FactoryObjectParams: the spawn parameters of pooled scene objects. Game records (ally, hurdle
// and effect parameters) derive from it; the record is polymorphic so that a view can check which
// record it was given. Pools pass it by shared pointer: a spawn may finish after its caller's
// scope has ended, and a view may keep the record.
#include <memory>
#include <string>

namespace zem::core::assets {

struct FactoryObjectParams {
    FactoryObjectParams() = default;
    explicit FactoryObjectParams(std::string assetDataKey) : AssetDataKey(std::move(assetDataKey)) {}
    FactoryObjectParams(const FactoryObjectParams&) = default;
    FactoryObjectParams& operator=(const FactoryObjectParams&) = default;
    virtual ~FactoryObjectParams() = default;

    std::string AssetDataKey;
};

using FactoryObjectParamsPtr = std::shared_ptr<const FactoryObjectParams>;

} // namespace zem::core::assets
