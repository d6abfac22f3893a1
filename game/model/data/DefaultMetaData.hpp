#pragma once
#include "game/model/data/MetaData.hpp"

#include <memory>

namespace zem::quellar::view {

// Authored data asset: the level metadata, campaign and tutorial (content/data/Campaign.json).
// Null when the asset is missing; the static-data load rejects that.
struct DefaultMetaData {
    std::shared_ptr<model::data::MetaData> MetaData;
};

} // namespace zem::quellar::view
