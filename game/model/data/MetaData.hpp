#pragma once
#include "game/model/data/LevelData.hpp"

#include <vector>

namespace zem::quellar::model::data {

// Authored static data, read only at run time: the campaign levels in play order
// (UserData.PusherLevel indexes Levels) and the tutorial level.
struct MetaData {
    std::vector<LevelDataPtr> Levels;
    LevelDataPtr Tutorial;
};

} // namespace zem::quellar::model::data
