#pragma once
#include "game/model/data/ObjectData.hpp"

#include <glm/vec3.hpp>

namespace zem::quellar::model::data {

// A record of something placed in the level's shaft (x across, y up, z always 0).
struct SceneObjectData : ObjectData {
    glm::vec3 Position{0.0f, 0.0f, 0.0f};

    bool operator==(const SceneObjectData&) const = default;
};

} // namespace zem::quellar::model::data
