/*
 * Builds a level from bottom to top in one pass: the starting bubble at height 0, then one ally
 * per random gap until the stage length is reached, with hurdles drawn for each gap before its
 * upper ally is added. The current height, the next zone limit and the current element carry over
 * from gap to gap. Draws come from one shared generator, so their order is part of a seeded
 * layout: adding, removing or moving one changes what follows it.
 */
#include "game/model/LevelCreator.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zem::quellar::manager {

namespace {

using model::data::AllyObjectData;
using model::data::EAllyShapeType;
using model::data::EAllyType;
using model::data::EElementalType;
using model::data::EHurdleType;
using model::data::HurdleObjectData;
using model::data::LevelData;

// An integer between a and b, both included, in whichever order they come: extrapolated tunings
// (zone heights from the first level on, vertical ranges far past the last level) have their
// lower bound above the upper one.
int32_t DrawBetween(int32_t a, int32_t b) {
    const int32_t low = std::min(a, b);
    // Range leaves out its upper bound, hence the + 1 below; the cap keeps that + 1 from
    // overflowing. Bounds 7 and 3 become Range(3, 8), which gives 3 to 7.
    const int32_t high = std::min(std::max(a, b), std::numeric_limits<int32_t>::max() - 1);
    return engine::Random::Range(low, high + 1);
}

} // namespace

LevelCreator::LevelCreator(const LevelCreatorValues& values)
    : _levelCreatorValues(values),
      _allyShapeTypeCount(model::data::EAllyShapeTypeCount),
      _hurdleTypeCount(model::data::EHurdleTypeCount) {}

LevelMeta LevelCreator::GetLevelMeta(int32_t index) const {
    if (index < 0) {
        engine::Log::Error("Level index {0} is below 0; generating level index 0", index);
        index = 0;
    }
    return _levelCreatorValues[index];
}

LevelData LevelCreator::GenerateLevel(int32_t index) const {
    return GenerateLevel(GetLevelMeta(index));
}

LevelData LevelCreator::GenerateLevel(const LevelMeta& levelMeta) const {
    LevelData level(levelMeta);
    // An absolute height, like y and c below. All are 64-bit, so adding a large gap or zone height
    // cannot overflow.
    int64_t zoneLimit = GetNextZoneLimit(levelMeta);
    EElementalType currentElement = levelMeta.StartingElementalType;
    int64_t stageLength = levelMeta.StageLength;
    if (stageLength > MaxStageLength) {
        engine::Log::Error(
            "Level {0}: StageLength {1} is above the largest the game plays, {2}; the level is cut to {2}",
            levelMeta.LevelName, levelMeta.StageLength, MaxStageLength);
        stageLength = MaxStageLength;
        // The level was built from the uncut tuning, so its own length must be lowered too, to
        // match where the allies end.
        level.StageLength = static_cast<float>(MaxStageLength);
    }
    _noSpaceLines = 0;

    // The starting bubble stands at 0 in every level. A tuning whose first gap already reaches
    // the stage length would otherwise leave the level without any ally to place the player on.
    if (levelMeta.VerticalRangeMin >= stageLength) {
        engine::Log::Error("Level {0}: StageLength {1} leaves no room above the starting bubble (VerticalRangeMin {2})",
                           levelMeta.LevelName, levelMeta.StageLength, levelMeta.VerticalRangeMin);
    }
    // Must come before the loop, which relies on Allies.back() existing at a zone change.
    level.Allies.push_back(CreateStartingBubble(0.0f));

    // Gaps below 1 would never raise the height; such a tuning is an authoring fault.
    if (std::min(levelMeta.VerticalRangeMin, levelMeta.VerticalRangeMax) < 1) {
        engine::Log::Error("Level {0}: vertical range {1} to {2} is below 1; gaps are raised to 1", levelMeta.LevelName,
                           levelMeta.VerticalRangeMin, levelMeta.VerticalRangeMax);
    }

    std::vector<HurdleObjectData> gapHurdles;
    int64_t y = 0;
    // Ends once even the smallest gap would reach the stage length; the drawn gap is tested again
    // below. With length 100 and gaps 5 to 12, y = 94 still enters, but a gap of 8 gives 102 and
    // the level ends at 94.
    while (levelMeta.VerticalRangeMin + y < stageLength) {
        // The floor of 1 makes y rise on each pass, so the loop ends for any tuning.
        const int32_t gap = std::max(1, DrawBetween(levelMeta.VerticalRangeMin, levelMeta.VerticalRangeMax));
        const int64_t c = y + gap;
        if (c >= stageLength) break;

        if (c >= zoneLimit) {
            const int32_t zoneHeight = GetNextZoneLimit(levelMeta);
            // Redrawn until it differs, so two zones in a row never share an element.
            EElementalType next = RandomElementType();
            while (next == currentElement) next = RandomElementType();
            // Counted from the old limit, not from this ally. With limit 30 and allies at 27 and
            // 33, the ally at 27 becomes Combined, 33 starts the new element, and a zone height of
            // 25 puts the next limit at 55.
            zoneLimit += zoneHeight;
            // The last ally below a zone change is safe for every element.
            level.Allies.back().ElementalType = EElementalType::Combined;
            currentElement = next;
        }

        AllyObjectData ally;
        ally.ElementalType = currentElement;
        ally.AllyType = EAllyType::Bubble;
        ally.ShapeType = RandomAllyShapeType();
        ally.Position = {GetHorizontalPosition(levelMeta), static_cast<float>(c), 0.0f};

        // Spacing is checked within one gap only. The margin of 2 at both ends keeps hurdles clear
        // of the allies and those of neighbouring gaps at least 4 apart.
        gapHurdles.clear();
        for (const float chance : levelMeta.HurdlesProbability) {
            // The roll is 1 to 100 and must be below the chance in percent: 0.5 succeeds on 1 to
            // 49, and 0 never does. Each entry is rolled separately, so one gap can get several
            // hurdles.
            const int roll = engine::Random::Range(1, 101);
            if (chance * 100.0f > static_cast<float>(roll)) {
                GetHurdle(levelMeta, static_cast<int32_t>(y + 2), static_cast<int32_t>(c - 2), gapHurdles);
            }
        }
        level.Hurdles.insert(level.Hurdles.end(), gapHurdles.begin(), gapHurdles.end());

        // Moved up only now, because the hurdles above need the lower end of the gap.
        y = c;
        level.Allies.push_back(ally);
    }
    if (_noSpaceLines > MaxNoSpaceLines)
        engine::Log::Info("Level {0}: {1} more hurdles found no space (not listed)", levelMeta.LevelName,
                          _noSpaceLines - MaxNoSpaceLines);
    return level;
}

AllyObjectData LevelCreator::CreateStartingBubble(float y) const {
    AllyObjectData bubble;
    bubble.ElementalType = EElementalType::Combined;
    bubble.AllyType = EAllyType::Indestructible;
    bubble.ShapeType = RandomAllyShapeType();
    bubble.Position = {0.0f, y, 0.0f};
    return bubble;
}

int32_t LevelCreator::GetNextZoneLimit(const LevelMeta& levelMeta) const {
    return DrawBetween(levelMeta.ZoneThresholdMin, levelMeta.ZoneThresholdMax);
}

EElementalType LevelCreator::RandomElementType() const {
    // Gives 1 to 4, so the four plain elements must keep these enum values.
    return static_cast<EElementalType>(engine::Random::Range(1, 5));
}

EAllyType LevelCreator::GetAllyType(const LevelMeta& /*levelMeta*/) const {
    return EAllyType::Bubble;
}

EAllyShapeType LevelCreator::RandomAllyShapeType() const {
    // Gives 0 to count - 1, so the shape values must run from 0 without holes.
    return static_cast<EAllyShapeType>(engine::Random::Range(0, _allyShapeTypeCount));
}

float LevelCreator::GetHorizontalPosition(const LevelMeta& levelMeta) const {
    return engine::Random::Range(-levelMeta.HorizontalRange, levelMeta.HorizontalRange);
}

EHurdleType LevelCreator::RandomHurdleType() const {
    return static_cast<EHurdleType>(engine::Random::Range(0, _hurdleTypeCount));
}

void LevelCreator::GetHurdle(const LevelMeta& levelMeta, int32_t min, int32_t max,
                             std::vector<HurdleObjectData>& hurdles) const {
    // A gap from 0 to 10 has min 2 and max 8, a difference of 6: it takes a hurdle at count 0 and
    // at count 1 (3 < 6), but refuses a third (6 >= 6). Gaps of 4 or less have a difference of 0
    // or below and take none.
    const auto count = static_cast<int32_t>(hurdles.size());
    // Each placed hurdle blocks at most 3 heights; while 3 * count < max - min at least one of the
    // max - min + 1 candidates is free, so the draw below ends.
    if (static_cast<float>(count) * 3.0f >= static_cast<float>(max) - static_cast<float>(min)) {
        // Counts on past the limit, because GenerateLevel reports the surplus in one line at the
        // end.
        if (++_noSpaceLines <= MaxNoSpaceLines)
            engine::Log::Info("No Space for new hurdle. Min: {0}, Max: {1}, Hurdles: {2}", min, max, count);
        return;
    }

    const EHurdleType type = RandomHurdleType();
    // Arrows start at the wall their type names, ArrowRL at +WallDistance and ArrowLR at
    // -WallDistance; other types stay in the middle.
    float x = 0.0f;
    if (type == EHurdleType::ArrowRL) x = levelMeta.WallDistance;
    if (type == EHurdleType::ArrowLR) x = -levelMeta.WallDistance;

    // A hurdle at 5 blocks 4, 5 and 6, so the nearest free heights are 3 and 7.
    const auto blocked = [&hurdles](int32_t height) {
        const auto h = static_cast<float>(height);
        return std::any_of(hurdles.begin(), hurdles.end(), [h](const HurdleObjectData& placed) {
            return placed.Position.y >= h - 1.0f && placed.Position.y <= h + 1.0f;
        });
    };
    int32_t height;
    do {
        // Draws again until a free height comes up; the space test above guarantees that there is
        // one.
        height = engine::Random::Range(min, max + 1);
        if (height == 0) engine::Log::Info("Zero. Min: {0}, Max: {1}, Hurdles: {2}", min, max, count);
    } while (blocked(height));

    HurdleObjectData hurdle;
    hurdle.HurdleType = type;
    hurdle.HurdleLevel = 0;
    hurdle.Position = {x, static_cast<float>(height), 0.0f};
    // Later calls for the same gap find this hurdle in the list and keep their distance from it.
    hurdles.push_back(hurdle);
}

} // namespace zem::quellar::manager
