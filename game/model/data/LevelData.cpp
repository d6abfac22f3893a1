/*
 * Builds a level's tuning from the generator's LevelMeta and derives view ranges and the level
 * number from the stored values.
 */
#include "game/model/data/LevelData.hpp"

#include "engine/base/Log.hpp"
#include "game/common/Utils.hpp"
#include "game/model/data/LevelMeta.hpp"

namespace zem::quellar::model::data {

// A tuning field added to LevelData must be copied here too, or generated levels keep its default.
// The whole-number stage length becomes a float here.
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

// A largest gap of 53 gives 106.
float LevelData::ActiveVerticalRange() const {
    return static_cast<float>(VerticalRangeMax * 2);
}

float LevelData::ActiveHorizontalRange() const {
    return WallDistance * 2.0f;
}

// Only FormatError is caught here. Generated levels count from 1 (index 0 is named "1"), so 0
// cannot be mistaken for the first level. A bad Id is logged again on every call.
int32_t LevelData::Number() const {
    try {
        return view::Utils::ToInt(Id);
    } catch (const view::Utils::FormatError& error) {
        engine::Log::Error("Level Id '{0}' is not a level number: {1}", Id, error.what());
        return 0;
    }
}

} // namespace zem::quellar::model::data
