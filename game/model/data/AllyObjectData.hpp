#pragma once
#include "game/model/data/EAllyShapeType.hpp"
#include "game/model/data/EAllyType.hpp"
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/SceneObjectData.hpp"

namespace zem::quellar::model::data {

// An ally: a bubble that the player can land on. Position is its centre.
struct AllyObjectData : SceneObjectData {
    EAllyType AllyType = EAllyType::Bubble;
    EAllyShapeType ShapeType = EAllyShapeType::Sphere;
    EElementalType ElementalType = EElementalType::None;

    bool operator==(const AllyObjectData&) const = default;
};

} // namespace zem::quellar::model::data
