#include "game/model/LevelCreator.hpp"
#include "game/model/data/LevelDataJson.hpp"
#include "game/model/data/UserData.hpp"
#include "tests/game/model/LevelLayoutExpectations.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace zem::quellar::manager {
namespace {

using model::data::EAllyType;
using model::data::EElementalType;
using model::data::HurdleObjectData;
using model::data::LevelData;

LevelCreatorValues ShippedLikeValues() {
    LevelCreatorValues values;
    values.NumberOfLevels = 100;
    values.ProbabilityPairs = {{0.25f, 0.8f}, {0.1f, 0.6f}, {0.0f, 0.5f}, {0.0f, 0.4f}};
    values.StageLengthStart = 180.0f;
    values.StageLengthEnd = 1500.0f;
    values.DarkSpeedStart = 0.8f;
    values.DarkSpeedEnd = 3.5f;
    values.MaxTimeStep = 1.3f;
    return values;
}

// A hand-made tuning for the chance tests: long levels with gaps of 5 to 12.
LevelMeta ChanceMeta(std::vector<float> chances) {
    LevelMeta meta;
    meta.LevelName = "chance";
    meta.StageLength = 200000;
    meta.VerticalRangeMin = 5;
    meta.VerticalRangeMax = 12;
    meta.HorizontalRange = 5.0f;
    meta.WallDistance = 7.0f;
    meta.ZoneThresholdMin = 40;
    meta.ZoneThresholdMax = 80;
    meta.StartingElementalType = EElementalType::Fire;
    meta.HurdlesProbability = std::move(chances);
    return meta;
}

class LevelCreatorTest : public ::testing::Test {
protected:
    LevelCreator creator{ShippedLikeValues()};
    engine::LogCapture log; // the hurdle placement writes information lines
};

TEST_F(LevelCreatorTest, LayoutGuaranteesHoldOverManySeedsAndIndices) {
    for (const int32_t index : {0, 10, 50, 99, 100, 150, 10000}) {
        const LevelMeta meta = creator.GetLevelMeta(index);
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            engine::Random::InitState(seed * 7919 + static_cast<std::uint64_t>(index));
            const LevelData level = creator.GenerateLevel(meta);
            ASSERT_NO_FATAL_FAILURE(testing::ExpectLevelLaidOut(level, meta)) << "seed " << seed;
            EXPECT_EQ(level.Id, std::to_string(index + 1));
            EXPECT_EQ(level.StartingElementalType, meta.StartingElementalType);
            if (::testing::Test::HasFailure()) return; // one broken level is enough to read
        }
    }
}

TEST_F(LevelCreatorTest, ASeedGivesTheSameLevelEveryTimeAndLayoutsDifferOtherwise) {
    engine::Random::InitState(42);
    const LevelData first = creator.GenerateLevel(30);
    engine::Random::InitState(42);
    const LevelData again = creator.GenerateLevel(30);
    EXPECT_EQ(first, again);
    const LevelData next = creator.GenerateLevel(30); // the generator moved on
    EXPECT_NE(first.Allies, next.Allies);
}

TEST_F(LevelCreatorTest, ZonesChangeAtEachZoneLimit) {
    // Gaps of exactly 10 and zones of exactly 50: zones change at the allies at 50, 100, ...,
    // so the allies at 40, 90, ... (up to 440) are Combined and no other ally is.
    LevelMeta meta = ChanceMeta({});
    meta.StageLength = 500;
    meta.VerticalRangeMin = meta.VerticalRangeMax = 10;
    meta.ZoneThresholdMin = meta.ZoneThresholdMax = 50;
    const LevelData level = creator.GenerateLevel(meta);
    ASSERT_EQ(level.Allies.size(), 50u);
    for (std::size_t i = 1; i < level.Allies.size(); ++i) {
        const bool closesZone = (i * 10) % 50 == 40 && i + 1 < level.Allies.size(); // the top ally closes none
        EXPECT_EQ(level.Allies[i].ElementalType == EElementalType::Combined, closesZone) << "ally at " << i * 10;
    }
    testing::ExpectZonesChangeElement(level);
}

TEST_F(LevelCreatorTest, ZonesChangeAtEveryAllyWhenZonesAreShorterThanGaps) {
    // Far past the end the zone heights are negative: every ally after the first starts a zone.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        const LevelData level = creator.GenerateLevel(10000);
        ASSERT_GE(level.Allies.size(), 3u);
        for (std::size_t i = 0; i + 1 < level.Allies.size(); ++i) {
            EXPECT_EQ(level.Allies[i].ElementalType, EElementalType::Combined) << "ally " << i;
        }
        testing::ExpectZonesChangeElement(level); // and the last ally shows a play element
    }
}

TEST_F(LevelCreatorTest, HurdleChancesDecideEachAttempt) {
    struct Case {
        std::vector<float> Chances;
        double LowShare; // share of gaps holding at least one hurdle
        double HighShare;
        std::size_t MaxPerGap;
    };
    const Case cases[] = {
        {{}, 0.0, 0.0, 0},
        {{0.0f}, 0.0, 0.0, 0},
        {{1.0f}, 0.985, 0.995, 1}, // succeeds on rolls 1..99: 99 in 100, never 100 in 100
        {{0.5f}, 0.47, 0.51, 1}, // rolls 1..49
        {{1.0f, 1.0f}, 0.995, 1.0, 2},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE("chances " + std::to_string(testCase.Chances.size()));
        engine::Random::InitState(5);
        const LevelMeta meta = ChanceMeta(testCase.Chances);
        const LevelData level = creator.GenerateLevel(meta);
        testing::ExpectHurdlesPlaced(level);

        std::vector<std::size_t> perGap(level.Allies.size(), 0);
        std::size_t above = 1; // hurdles come bottom to top
        for (const HurdleObjectData& hurdle : level.Hurdles) {
            while (level.Allies[above].Position.y < hurdle.Position.y) ++above;
            ++perGap[above];
        }
        std::size_t withHurdle = 0;
        std::size_t most = 0;
        for (std::size_t gap = 1; gap < perGap.size(); ++gap) {
            withHurdle += perGap[gap] > 0 ? 1u : 0u;
            most = std::max(most, perGap[gap]);
        }
        const double share = static_cast<double>(withHurdle) / static_cast<double>(level.Allies.size() - 1);
        EXPECT_GE(share, testCase.LowShare);
        EXPECT_LE(share, testCase.HighShare);
        EXPECT_LE(most, testCase.MaxPerGap);
    }
}

TEST_F(LevelCreatorTest, AGapOfFiveHoldsOneHurdleAndTheSecondAttemptIsRefused) {
    const LevelMeta meta = ChanceMeta({});
    std::vector<HurdleObjectData> gap;
    // An ally at 10 and one at 15: hurdles may stand at 12 or 13.
    creator.GetHurdle(meta, 12, 13, gap);
    ASSERT_EQ(gap.size(), 1u);
    EXPECT_TRUE(gap[0].Position.y == 12.0f || gap[0].Position.y == 13.0f);
    creator.GetHurdle(meta, 12, 13, gap);
    EXPECT_EQ(gap.size(), 1u);
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Info, "No Space for new hurdle. Min: 12, Max: 13, Hurdles: 1"));

    // A gap of 4 (allies at 10 and 14) has no room at all.
    std::vector<HurdleObjectData> tight;
    creator.GetHurdle(meta, 12, 12, tight);
    EXPECT_TRUE(tight.empty());
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Info, "No Space for new hurdle. Min: 12, Max: 12, Hurdles: 0"));

    // A height of 0 is only reported: the hurdle still stands there.
    bool placedAtZero = false;
    for (std::uint64_t seed = 1; seed <= 64 && !placedAtZero; ++seed) {
        engine::Random::InitState(seed);
        std::vector<HurdleObjectData> low;
        creator.GetHurdle(meta, 0, 1, low);
        ASSERT_EQ(low.size(), 1u);
        placedAtZero = low[0].Position.y == 0.0f;
    }
    ASSERT_TRUE(placedAtZero);
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Info, "Zero. Min: 0, Max: 1, Hurdles: 0"));
}

TEST_F(LevelCreatorTest, AFullGapKeepsItsHurdlesApartAndStopsAtTheRoomLimit) {
    const LevelMeta meta = ChanceMeta({});
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        std::vector<HurdleObjectData> gap;
        for (int attempt = 0; attempt < 20; ++attempt) creator.GetHurdle(meta, 2, 32, gap);
        ASSERT_EQ(gap.size(), 10u); // room while count * 3 < 30
        std::set<float> heights;
        for (const auto& hurdle : gap) {
            EXPECT_GE(hurdle.Position.y, 2.0f);
            EXPECT_LE(hurdle.Position.y, 32.0f);
            for (const float other : heights) EXPECT_GT(std::fabs(other - hurdle.Position.y), 1.0f);
            heights.insert(hurdle.Position.y);
        }
    }
}

TEST_F(LevelCreatorTest, DrawHelpersStayInTheirRanges) {
    LevelMeta meta = ChanceMeta({});
    meta.ZoneThresholdMin = 200; // the first level's bounds come reversed
    meta.ZoneThresholdMax = 50;
    std::set<EElementalType> elements;
    std::set<int32_t> zones;
    for (int i = 0; i < 2000; ++i) {
        const int32_t zone = creator.GetNextZoneLimit(meta);
        EXPECT_GE(zone, 50);
        EXPECT_LE(zone, 200);
        zones.insert(zone);
        elements.insert(creator.RandomElementType());
        const float x = creator.GetHorizontalPosition(meta);
        EXPECT_GE(x, -meta.HorizontalRange);
        EXPECT_LE(x, meta.HorizontalRange);
        const auto shape = static_cast<int32_t>(creator.RandomAllyShapeType());
        EXPECT_TRUE(shape >= 0 && shape < 12);
        const auto hurdle = static_cast<int32_t>(creator.RandomHurdleType());
        EXPECT_TRUE(hurdle >= 0 && hurdle < 3);
    }
    EXPECT_EQ(elements, (std::set<EElementalType>{EElementalType::Water, EElementalType::Fire, EElementalType::Earth,
                                                  EElementalType::Air}));
    // Reversed bounds still give a spread of heights, not one of the bounds every time.
    EXPECT_LE(*zones.begin(), 55);
    EXPECT_GE(*zones.rbegin(), 195);
    EXPECT_EQ(creator.GetAllyType(meta), EAllyType::Bubble);
    EXPECT_EQ(creator.NumberOfLevels(), 100);
}

TEST_F(LevelCreatorTest, StartingBubbleStandsAtTheGivenHeight) {
    const auto bubble = creator.CreateStartingBubble(37.5f);
    EXPECT_EQ(bubble.Position, glm::vec3(0.0f, 37.5f, 0.0f));
    EXPECT_EQ(bubble.ElementalType, EElementalType::Combined);
    EXPECT_EQ(bubble.AllyType, EAllyType::Indestructible);
    EXPECT_TRUE(bubble.Id.empty());
}

TEST_F(LevelCreatorTest, GeneratedLevelsSurviveTheirJsonForm) {
    engine::Random::InitState(9);
    const LevelData level = creator.GenerateLevel(120);
    ASSERT_FALSE(level.Hurdles.empty());
    EXPECT_EQ(model::data::LevelDataJson::FromJson(model::data::LevelDataJson::ToJson(level)), level);
}

TEST_F(LevelCreatorTest, BrokenTuningGivesAPlayableLevelAndAnErrorLine) {
    // No room above the starting bubble: only the starting bubble, never an empty level.
    LevelMeta shortMeta = ChanceMeta({1.0f});
    shortMeta.StageLength = 5;
    const LevelData shortLevel = creator.GenerateLevel(shortMeta);
    ASSERT_EQ(shortLevel.Allies.size(), 1u);
    EXPECT_EQ(shortLevel.Allies[0].AllyType, EAllyType::Indestructible);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "leaves no room above the starting bubble"));

    // Gaps below 1 would never raise the height: the layout still ends.
    LevelMeta flatMeta = ChanceMeta({});
    flatMeta.VerticalRangeMin = -3;
    flatMeta.VerticalRangeMax = 0;
    flatMeta.StageLength = 50;
    const LevelData flatLevel = creator.GenerateLevel(flatMeta);
    EXPECT_EQ(flatLevel.Allies.size(), 50u); // every gap raised to 1: heights 0 .. 49
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is below 1; gaps are raised to 1"));
}

// Extreme tuning cannot make the generator run away: a stage of a billion is cut to the largest
// the game plays, the no-space line is written a bounded number of times, and a negative index
// is level index 0.
TEST_F(LevelCreatorTest, ItsWorkIsBoundedWhateverTheTuningAndTheIndex) {
    LevelMeta huge = ChanceMeta(std::vector<float>(8, 1.0f)); // 8 attempts in gaps that hold 1 to 3
    huge.StageLength = 1000000000;
    const LevelData level = creator.GenerateLevel(huge);
    EXPECT_EQ(level.StageLength, static_cast<float>(LevelCreator::MaxStageLength));
    EXPECT_LT(level.Allies.back().Position.y, static_cast<float>(LevelCreator::MaxStageLength));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StageLength 1000000000 is above the largest the game plays"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No Space for new hurdle."),
              static_cast<std::size_t>(LevelCreator::MaxNoSpaceLines));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "more hurdles found no space (not listed)"));

    log.Clear();
    const LevelMeta negative = creator.GetLevelMeta(-5);
    EXPECT_EQ(negative.LevelName, "1");
    EXPECT_GT(negative.StageLength, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level index -5 is below 0"));
    EXPECT_EQ(creator.GetLevelMeta(model::data::UserData::MaxLevel).LevelName, "2147483647");
}

} // namespace
} // namespace zem::quellar::manager
