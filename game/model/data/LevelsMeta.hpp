#pragma once
// Not used by the game yet: the tuning is one LevelCreatorValues record
// (content/data/LevelCreatorValues.json) and the campaign's levels are MetaData. Kept as the record
// of a per-level tuning list, should the tuning ever differ by level band.
#include "game/model/data/LevelMeta.hpp"

#include <vector>

namespace zem::quellar::manager {

// Authored list of level tunings; kept in the data model, read by no operation.
struct LevelsMeta {
    std::vector<LevelMeta> LevelMetaList;
};

} // namespace zem::quellar::manager
