#include "game/model/data/LevelCreatorValues.hpp"

#include "engine/base/Error.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace zem::quellar::manager {

namespace {

using model::data::EElementalType;

// Start + ((End - Start) / N) * t, in 32-bit floats and in that order, so levels land on the
// authored worked values exactly as the tuning was designed.
float Lerp(float start, float end, float n, float t) {
    return start + ((end - start) / n) * t;
}

// Truncation toward zero that saturates instead of overflowing for absurd indices.
int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The zone bounds interpolate an integer difference made a float: (b - a) / N * t + a.
int32_t ZoneBound(int32_t start, int32_t end, float n, float t) {
    const float difference = static_cast<float>(end - start);
    return TruncateToInt32(difference / n * t + static_cast<float>(start));
}

void RequireLevels(int32_t numberOfLevels) {
    // Integer division by zero would crash, and a zero divisor makes every float NaN.
    if (numberOfLevels < 1) {
        throw engine::Error(
            fmt::format("LevelCreatorValues.NumberOfLevels must be at least 1, is {0}", numberOfLevels));
    }
}

} // namespace

LevelMeta LevelCreatorValues::operator[](int32_t index) const {
    RequireLevels(NumberOfLevels);
    const float n = static_cast<float>(NumberOfLevels);
    const float t = static_cast<float>(index);

    LevelMeta meta;
    meta.LevelName = std::to_string(static_cast<int64_t>(index) + 1);
    meta.BubblesLifetime = Lerp(BubbleLifeTimeStart, BubbleLifeTimeEnd, n, t);
    meta.DarkTouchDamage = Lerp(DarkTouchDamageStart, DarkTouchDamageEnd, n, t);
    meta.DarkStayDamage = Lerp(DarkStayDamageStart, DarkStayDamageEnd, n, t);
    meta.InAirJumpDamage = Lerp(InAirJumpDamageStart, InAirJumpDamageEnd, n, t);
    meta.ElementStayDamage = Lerp(ElementStayDamageStart, ElementStayDamageEnd, n, t);
    meta.DarkSpeed = Lerp(DarkSpeedStart, DarkSpeedEnd, n, t);
    meta.CameraSize = Lerp(CameraSizeStart, CameraSizeEnd, n, t);
    meta.WallDistance = Lerp(MinWallsDistance, MaxWallsDistance, n, t);
    meta.TimeStep = Lerp(MinTimeStep, MaxTimeStep, n, t);
    meta.HorizontalRange = Lerp(MinHorizontalRadiusForElements, MaxHorizontalRadiusForElements, n, t);
    meta.ForceLimit = Lerp(ForceLimitStart, ForceLimitEnd, n, t);
    meta.InAirForceLimit = Lerp(InAirForceLimitStart, InAirForceLimitEnd, n, t);
    meta.MovingBubbleProbability = Lerp(MovingBubbleProbabilityStart, MovingBubbleProbabilityEnd, n, t);

    meta.StageLength = TruncateToInt32(Lerp(StageLengthStart, StageLengthEnd, n, t));
    meta.VerticalRangeMin =
        TruncateToInt32(Lerp(MinVerticalRangeForElementsStart, MaxVerticalRangeForElementsStart, n, t));
    meta.VerticalRangeMax = TruncateToInt32(Lerp(MinVerticalRangeForElementsEnd, MaxVerticalRangeForElementsEnd, n, t));
    if (index > NumberOfLevels) {
        // The one limit past the end (LargestGapPerCameraSize); the last level's own gaps stay
        // allowed. The names: the *Start pair is the smallest gap, its second value the last level's.
        const int32_t largestGap = TruncateToInt32(LargestGapPerCameraSize * meta.CameraSize);
        meta.VerticalRangeMin =
            std::min(meta.VerticalRangeMin, std::max(largestGap, TruncateToInt32(MaxVerticalRangeForElementsStart)));
        meta.VerticalRangeMax =
            std::min(meta.VerticalRangeMax, std::max(largestGap, TruncateToInt32(MaxVerticalRangeForElementsEnd)));
    }

    meta.ZoneThresholdMin = ZoneBound(MinZoneChangeThresholdStart, MaxZoneChangeThresholdStart, n, t);
    meta.ZoneThresholdMax = ZoneBound(MinZoneChangeThresholdEnd, MaxZoneChangeThresholdEnd, n, t);

    meta.StartingElementalType = GetStartingElementalType(index);
    meta.HurdlesProbability = GetHurdlesProbabilities(index);
    return meta;
}

EElementalType LevelCreatorValues::GetStartingElementalType(int32_t index) const {
    RequireLevels(NumberOfLevels);
    return index / NumberOfLevels >= 1 ? EElementalType::Earth : EElementalType::Fire;
}

std::vector<float> LevelCreatorValues::GetHurdlesProbabilities(int32_t index) const {
    RequireLevels(NumberOfLevels);
    const float n = static_cast<float>(NumberOfLevels);
    float t = static_cast<float>(index);
    int32_t attempts;
    if (index < NumberOfLevels) {
        attempts = TruncateToInt32(t * static_cast<float>(HudlesBetweenNextEnd - HudlesBetweenNextStart) / n +
                                   static_cast<float>(HudlesBetweenNextStart));
    } else {
        attempts = static_cast<int32_t>(ProbabilityPairs.size());
        t = n;
    }

    std::vector<float> chances;
    for (int32_t i = 0; i < attempts && i < static_cast<int32_t>(ProbabilityPairs.size()); ++i) {
        const ProbabilityPair& pair = ProbabilityPairs[static_cast<std::size_t>(i)];
        chances.push_back(Lerp(pair.StartProbality, pair.EndProbality, n, t));
    }
    return chances;
}

} // namespace zem::quellar::manager
