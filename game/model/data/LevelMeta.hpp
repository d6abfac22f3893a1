#pragma once
#include "game/model/data/EElementalType.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zem::quellar::manager {

// The tuning numbers of one level before its layout is drawn (LevelCreatorValues[index]).
// LevelData(levelMeta) copies the fields gameplay needs; the rest steer the layout.
struct LevelMeta {
    std::string LevelName; // becomes LevelData.Id
    float BubblesLifetime = 0.0f;
    float DarkTouchDamage = 0.0f;
    float DarkStayDamage = 0.0f;
    float InAirJumpDamage = 0.0f;
    float ElementStayDamage = 0.0f;
    float DarkSpeed = 0.0f;
    model::data::EElementalType StartingElementalType =
        model::data::EElementalType::None; // also the first zone's element
    float CameraSize = 0.0f;
    int32_t StageLength = 0; // no ally is placed at or above it
    float WallDistance = 0.0f; // x of the arrow hurdles
    float TimeStep = 0.0f;
    int32_t VerticalRangeMin = 0; // smallest gap drawn
    int32_t VerticalRangeMax = 0; // largest gap drawn
    float HorizontalRange = 0.0f; // allies stand at x in [-HorizontalRange, +HorizontalRange]
    int32_t ZoneThresholdMin = 0; // one bound of the height of an element zone
    int32_t ZoneThresholdMax = 0; // the other bound (inclusive)
    float ForceLimit = 0.0f;
    float InAirForceLimit = 0.0f;
    float MovingBubbleProbability = 0.0f; // planned share of moving allies; the layout ignores it
    std::vector<float> HurdlesProbability; // chance of each hurdle attempt in every gap

    bool operator==(const LevelMeta&) const = default;
};

} // namespace zem::quellar::manager
