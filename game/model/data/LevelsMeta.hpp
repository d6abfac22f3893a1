#pragma once
#include "game/model/data/LevelMeta.hpp"

#include <vector>

namespace zem::quellar::manager {

// Authored list of level tunings; kept in the data model, read by no operation.
struct LevelsMeta {
    std::vector<LevelMeta> LevelMetaList;
};

} // namespace zem::quellar::manager
