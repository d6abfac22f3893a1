#pragma once
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/LevelMeta.hpp"

#include <cstdint>
#include <vector>

namespace zem::quellar::manager {

// Authored tuning of the level generator (content/data/LevelCreatorValues.json). Every number has
// a value for the first level (Start) and one for level NumberOfLevels (End); level `index` gets
// Start + ((End - Start) / NumberOfLevels) * index, computed in 32-bit floats, with no clamping
// past the end but one: the gaps (see LargestGapPerCameraSize). Fields without a default here
// come only from the authored record.
struct LevelCreatorValues {
    // The tallest level the generator makes (a longer one is cut), far above the tallest level the
    // game means to play (level 10 000 is about 132 000 high); the tuning's stage bounds are read
    // against it.
    static constexpr int32_t MaxStageLength = 250000;

    // Past level NumberOfLevels no gap is taller than this many times the level's camera size
    // (or than the gaps of level NumberOfLevels, where those are taller). Along the same line the
    // gaps would grow about three times faster than the camera size, and with it the allies'
    // catch volumes (content LevelScale): the aims that land a jump of the tallest gap narrow
    // from 5.5 degrees at level 101 to below 4 before level 200, and the view has to widen ever
    // further to show the next ally. With the shipped tuning it first holds a gap back at level
    // 149 (index 148): 53 instead of 54.
    static constexpr float LargestGapPerCameraSize = 2.0f;

    // Chance of one hurdle attempt per gap, at the first level and at level NumberOfLevels.
    struct ProbabilityPair {
        float StartProbality = 0.0f;
        float EndProbality = 0.0f;

        bool operator==(const ProbabilityPair&) const = default;
    };

    int32_t NumberOfLevels = 0; // must be at least 1: it divides every interpolation
    float CameraSizeStart = 12.0f;
    float CameraSizeEnd = 22.0f;
    // Lower bound of the gap between allies (first level, last level) ...
    float MinVerticalRangeForElementsStart = 4.0f;
    float MaxVerticalRangeForElementsStart = 38.0f;
    // ... and its upper bound (first level, last level).
    float MinVerticalRangeForElementsEnd = 8.0f;
    float MaxVerticalRangeForElementsEnd = 38.0f;
    float ForceLimitStart = 600.0f;
    float ForceLimitEnd = 1400.0f;
    float InAirForceLimitStart = 800.0f;
    float InAirForceLimitEnd = 1300.0f;
    float MinHorizontalRadiusForElements = 4.5f;
    float MaxHorizontalRadiusForElements = 9.5f;
    float MinWallsDistance = 6.2f;
    float MaxWallsDistance = 10.9f;
    // Lower bound of the zone height (first level, last level) ...
    int32_t MinZoneChangeThresholdStart = 200;
    int32_t MaxZoneChangeThresholdStart = 50;
    // ... and its upper bound (first level, last level).
    int32_t MinZoneChangeThresholdEnd = 50;
    int32_t MaxZoneChangeThresholdEnd = 5;
    float MovingBubbleProbabilityStart = 0.05f;
    float MovingBubbleProbabilityEnd = 0.12f;
    float BubbleLifeTimeStart = 7.0f;
    float BubbleLifeTimeEnd = 10.0f;
    float DarkTouchDamageStart = 10.0f;
    float DarkTouchDamageEnd = 20.0f;
    float DarkStayDamageStart = 2.0f;
    float DarkStayDamageEnd = 5.0f;
    float InAirJumpDamageStart = 2.0f;
    float InAirJumpDamageEnd = 7.0f;
    float ElementStayDamageStart = 1.0f;
    float ElementStayDamageEnd = 2.0f;
    int32_t HudlesBetweenNextStart = 1; // hurdle attempts per gap, first level
    int32_t HudlesBetweenNextEnd = 4; // hurdle attempts per gap, level NumberOfLevels
    std::vector<ProbabilityPair> ProbabilityPairs; // entry i: chance of attempt i in every gap
    float DarkSpeedStart = 0.0f;
    float DarkSpeedEnd = 0.0f;
    float StageLengthStart = 0.0f;
    float StageLengthEnd = 0.0f;
    float MinTimeStep = 1.0f;
    float MaxTimeStep = 0.0f;

    // The tuning of level `index` (zero-based). Throws engine::Error when NumberOfLevels < 1.
    LevelMeta operator[](int32_t index) const;

    // Fire below level NumberOfLevels, Earth from there on.
    model::data::EElementalType GetStartingElementalType(int32_t index) const;
    // One chance per hurdle attempt in each gap of level `index` (possibly none). From level
    // NumberOfLevels on every pair counts, each at its end value.
    std::vector<float> GetHurdlesProbabilities(int32_t index) const;

    bool operator==(const LevelCreatorValues&) const = default;
};

} // namespace zem::quellar::manager
