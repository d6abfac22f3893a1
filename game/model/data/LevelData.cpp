#include "game/model/data/LevelData.hpp"

#include "game/model/data/LevelMeta.hpp"

namespace zem::quellar::model::data {

LevelData::LevelData(const manager::LevelMeta& levelMeta)
    : ObjectData{levelMeta.LevelName},
      BubblesLifetime(levelMeta.BubblesLifetime),
      DarkTouchDamage(levelMeta.DarkTouchDamage),
      DarkStayDamage(levelMeta.DarkStayDamage),
      InAirJumpDamage(levelMeta.InAirJumpDamage),
      DarkSpeed(levelMeta.DarkSpeed),
      ElementStayDamage(levelMeta.ElementStayDamage),
      StartingElementalType(levelMeta.StartingElementalType),
      CameraSize(levelMeta.CameraSize),
      StageLength(static_cast<float>(levelMeta.StageLength)),
      WallDistance(levelMeta.WallDistance),
      TimeStep(levelMeta.TimeStep),
      VerticalRangeMin(levelMeta.VerticalRangeMin),
      VerticalRangeMax(levelMeta.VerticalRangeMax),
      ForceLimit(levelMeta.ForceLimit),
      InAirForceLimit(levelMeta.InAirForceLimit) {}

float LevelData::ActiveVerticalRange() const {
    return static_cast<float>(VerticalRangeMax * 2);
}

float LevelData::ActiveHorizontalRange() const {
    return WallDistance * 2.0f;
}

} // namespace zem::quellar::model::data
