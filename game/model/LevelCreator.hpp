#pragma once
#include "engine/di/Deps.hpp"
#include "game/model/data/AllyObjectData.hpp"
#include "game/model/data/HurdleObjectData.hpp"
#include "game/model/data/LevelCreatorValues.hpp"
#include "game/model/data/LevelData.hpp"
#include "game/model/data/LevelMeta.hpp"

#include <cstdint>
#include <vector>

namespace zem::quellar::manager {

// Turns a level number into a playable level: the tuning of the index (LevelCreatorValues), then a
// column of allies with random gaps, offsets, shapes and element zones, and hurdles in the gaps by
// per-gap chances. Every draw uses the shared engine::Random, so a layout is new on every call
// unless the generator was seeded (engine::Random::InitState) just before.
//
// Its work is bounded whatever the tuning and the index: a level is at most MaxStageLength high
// (a longer one is cut, with an error line), a negative index is taken as 0, and the "No Space"
// information line is written at most MaxNoSpaceLines times per level (then one count).
class LevelCreator {
public:
    static constexpr int32_t MaxStageLength = LevelCreatorValues::MaxStageLength;
    static constexpr int32_t MaxNoSpaceLines = 20;

    // The project container builds it from the bound tuning record, which it copies.
    using Inject = engine::di::Deps<const LevelCreatorValues&>;
    explicit LevelCreator(const LevelCreatorValues& values);

    int32_t NumberOfLevels() const { return _levelCreatorValues.NumberOfLevels; }
    const LevelCreatorValues& Values() const { return _levelCreatorValues; }

    LevelMeta GetLevelMeta(int32_t index) const;
    model::data::LevelData GenerateLevel(const LevelMeta& levelMeta) const;
    model::data::LevelData GenerateLevel(int32_t index) const;

    // A Combined, Indestructible bubble of a random shape at (0, y, 0): where the player starts
    // and is placed again after a respawn.
    model::data::AllyObjectData CreateStartingBubble(float y) const;

    // Height of the next element zone, between ZoneThresholdMin and ZoneThresholdMax inclusive
    // (whichever of the two is larger).
    int32_t GetNextZoneLimit(const LevelMeta& levelMeta) const;
    // Water, Fire, Earth or Air.
    model::data::EElementalType RandomElementType() const;
    // Always Bubble (the layout does not plan moving allies).
    model::data::EAllyType GetAllyType(const LevelMeta& levelMeta) const;
    model::data::EAllyShapeType RandomAllyShapeType() const;
    float GetHorizontalPosition(const LevelMeta& levelMeta) const;
    model::data::EHurdleType RandomHurdleType() const;
    // Places one hurdle between heights min and max (inclusive) of a gap, at least 2 in height
    // away from the hurdles already in `hurdles`, and appends it there; places none, with an
    // information line, when the gap has no room left.
    void GetHurdle(const LevelMeta& levelMeta, int32_t min, int32_t max,
                   std::vector<model::data::HurdleObjectData>& hurdles) const;

private:
    LevelCreatorValues _levelCreatorValues;
    int32_t _allyShapeTypeCount;
    int32_t _hurdleTypeCount;
    // "No Space" lines of the level being generated (main thread only).
    mutable int32_t _noSpaceLines = 0;
};

} // namespace zem::quellar::manager
