#pragma once
#include "game/model/data/MetaData.hpp"

#include <memory>

namespace zem::quellar::model {

// The authored level metadata (campaign levels and the tutorial level), set once at boot.
class StaticDataModel {
public:
    // Null until the static-data load.
    std::shared_ptr<data::MetaData> MetaData;

    void SeedMetaData(std::shared_ptr<data::MetaData> metaData) { MetaData = std::move(metaData); }
};

} // namespace zem::quellar::model
