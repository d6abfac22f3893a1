/*
 * Checks how LevelCreatorValues turns a level index into a LevelMeta, and how the same tuning is
 * written to and read from JSON. The indexer tests start from TableValues(), change the members
 * they need and compare results with numbers worked out by hand along the line from a Start value
 * at index 0 to an End value at index NumberOfLevels. Past that index the tests separate what
 * keeps growing, what is capped and what stays at its end value. The JSON tests cover the round
 * trip, defaults for absent members and the member named when a text is refused. The tests share
 * no state, as each builds its own values.
 */
#include "game/model/data/LevelCreatorValues.hpp"
#include "game/model/data/DataFormatError.hpp"
#include "game/model/data/LevelCreatorValuesJson.hpp"

#include "engine/base/Error.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zem::quellar::manager {
namespace {

using model::data::DataFormatError;
using model::data::EElementalType;

// The constructor defaults with 100 levels and four hurdle chances.
LevelCreatorValues TableValues() {
    // Stage length, dark speed and MaxTimeStep are not set here, so a test that checks results
    // drawn from them has to set them first.
    LevelCreatorValues values;
    values.NumberOfLevels = 100;
    values.ProbabilityPairs = {{0.25f, 0.8f}, {0.1f, 0.6f}, {0.0f, 0.5f}, {0.0f, 0.4f}};
    return values;
}

// One hand-worked result of the indexer. Index counts from 0, and Attempts is the number of hurdle
// chances, not their values. The threshold pair is kept as the indexer gives it, so Min may be
// larger than Max, as with 200 and 50 at index 0.
struct WorkedRow {
    int32_t Index;
    float CameraSize;
    float WallDistance;
    int32_t VerticalRangeMin;
    int32_t VerticalRangeMax;
    int32_t ZoneThresholdMin;
    int32_t ZoneThresholdMax;
    float ForceLimit;
    EElementalType StartingElement;
    std::size_t Attempts;
};

// Integer results are cut, not rounded: at index 99 the smallest gap is 4 + 0.34 * 99 = 37.66,
// expected as 37. Index 101 shows that the line runs on past the end values: the threshold 200 -
// 1.5 * 101 = 48.5 becomes 48, below its end value of 50.
TEST(LevelCreatorValuesTest, IndexerMatchesTheWorkedValues) {
    const WorkedRow rows[] = {
        {0, 12.0f, 6.2f, 4, 8, 200, 50, 600.0f, EElementalType::Fire, 1},
        {50, 17.0f, 8.55f, 21, 23, 125, 27, 1000.0f, EElementalType::Fire, 2},
        {99, 21.9f, 10.853f, 37, 37, 51, 5, 1392.0f, EElementalType::Fire, 3},
        {100, 22.0f, 10.9f, 38, 38, 50, 5, 1400.0f, EElementalType::Earth, 4},
        {101, 22.1f, 10.947f, 38, 38, 48, 4, 1408.0f, EElementalType::Earth, 4},
    };
    const LevelCreatorValues values = TableValues();
    for (const WorkedRow& row : rows) {
        SCOPED_TRACE("index " + std::to_string(row.Index));
        const LevelMeta meta = values[row.Index];
        // Names count from 1 while indices count from 0, so index 99 is level "100".
        EXPECT_EQ(meta.LevelName, std::to_string(row.Index + 1));
        EXPECT_NEAR(meta.CameraSize, row.CameraSize, 1e-4);
        EXPECT_NEAR(meta.WallDistance, row.WallDistance, 1e-4);
        EXPECT_EQ(meta.VerticalRangeMin, row.VerticalRangeMin);
        EXPECT_EQ(meta.VerticalRangeMax, row.VerticalRangeMax);
        EXPECT_EQ(meta.ZoneThresholdMin, row.ZoneThresholdMin);
        EXPECT_EQ(meta.ZoneThresholdMax, row.ZoneThresholdMax);
        // The tolerance is wider than for the sizes above because floats between 1024 and 2048 lie
        // about 0.00012 apart, so 1e-4 would be finer than one float step at 1392.
        EXPECT_NEAR(meta.ForceLimit, row.ForceLimit, 1e-3);
        EXPECT_EQ(meta.StartingElementalType, row.StartingElement);
        EXPECT_EQ(meta.HurdlesProbability.size(), row.Attempts);
    }
}

TEST(LevelCreatorValuesTest, InterpolatesEveryPairAndTruncatesTheIntegerOnes) {
    LevelCreatorValues values = TableValues();
    values.StageLengthStart = 180.0f;
    values.StageLengthEnd = 1500.0f;
    values.DarkSpeedStart = 0.8f;
    values.DarkSpeedEnd = 3.5f;
    values.MaxTimeStep = 1.3f;

    // Index 0 has to give the Start values themselves. TimeStep has no Start value set here: it
    // begins at 1.0 and climbs towards MaxTimeStep.
    const LevelMeta first = values[0];
    EXPECT_EQ(first.StageLength, 180);
    EXPECT_FLOAT_EQ(first.BubblesLifetime, 7.0f);
    EXPECT_FLOAT_EQ(first.DarkSpeed, 0.8f);
    EXPECT_FLOAT_EQ(first.TimeStep, 1.0f);
    EXPECT_FLOAT_EQ(first.HorizontalRange, 4.5f);
    EXPECT_FLOAT_EQ(first.MovingBubbleProbability, 0.05f);

    const LevelMeta middle = values[29];
    EXPECT_EQ(middle.StageLength, 562); // 180 + 13.2 * 29 = 562.8, truncated
    EXPECT_NEAR(middle.DarkTouchDamage, 12.9f, 1e-4);
    EXPECT_NEAR(middle.DarkStayDamage, 2.87f, 1e-4);
    EXPECT_NEAR(middle.InAirJumpDamage, 3.45f, 1e-4);
    EXPECT_NEAR(middle.ElementStayDamage, 1.29f, 1e-4);
    EXPECT_NEAR(middle.InAirForceLimit, 945.0f, 1e-3);
    // 1 + (1.3 - 1) * 0.29 = 1.087.
    EXPECT_NEAR(middle.TimeStep, 1.087f, 1e-5);

    // The end values belong to index 100, one past the hundredth level at index 99. The exact 1500
    // also guards the truncation, since a float result slightly below it would be cut to 1499.
    const LevelMeta last = values[100];
    EXPECT_EQ(last.StageLength, 1500);
    EXPECT_NEAR(last.DarkSpeed, 3.5f, 1e-5);
    EXPECT_NEAR(last.HorizontalRange, 9.5f, 1e-5);
    EXPECT_NEAR(last.BubblesLifetime, 10.0f, 1e-5);
}

// At index 140 the lines give 51.6 and 50, still under twice the camera size (2 * 26 = 52), so
// both are only truncated. At 149 the smallest gap would be 54.66 but is held at 2 * 26.9 = 53.8,
// hence 53, while the largest, 52.7, is still on its line. From 199 on both are held, which makes
// them equal.
TEST(LevelCreatorValuesTest, PastTheLastLevelNoGapOutgrowsTwiceTheCameraSize) {
    // index, smallest gap, largest gap: along the line, then held at twice the camera size.
    const int32_t rows[][3] = {{101, 38, 38}, {140, 51, 50}, {149, 53, 52}, {199, 63, 63}, {999, 223, 223}};
    const LevelCreatorValues values = TableValues();
    for (const auto& [index, gapMin, gapMax] : rows) {
        const LevelMeta meta = values[index];
        EXPECT_EQ(meta.VerticalRangeMin, gapMin) << "index " << index;
        EXPECT_EQ(meta.VerticalRangeMax, gapMax) << "index " << index;
    }

    // A tuning whose last level already has taller gaps keeps those past the end, and the
    // levels up to the last follow the line whatever the camera size.
    LevelCreatorValues small = TableValues();
    // A flat camera size of 10 puts the cap at 20, below gaps that the levels reach before the
    // end.
    small.CameraSizeStart = small.CameraSizeEnd = 10.0f;
    // 21 is already above the cap of 20, so this fails if the cap is applied before the last
    // level.
    EXPECT_EQ(small[50].VerticalRangeMin, 21);
    EXPECT_EQ(small[100].VerticalRangeMax, 38);
    // The lines would give 55 and 53 here and the plain cap 20. The gaps of index 100, 38 each,
    // win over both, so gaps do not shrink after the last level.
    EXPECT_EQ(small[150].VerticalRangeMin, 38);
    EXPECT_EQ(small[150].VerticalRangeMax, 38);
}

// Two things grow with the index: how many pairs are used and the chance each one gives. Row 99 of
// the worked values uses three of the four pairs, and the fourth joins at index 100.
TEST(LevelCreatorValuesTest, HurdleChancesGrowThenStayAtTheirEndValues) {
    const LevelCreatorValues values = TableValues();
    EXPECT_EQ(values.GetHurdlesProbabilities(0), std::vector<float>({0.25f}));

    const auto middle = values.GetHurdlesProbabilities(50);
    // Stops the test here if the size is wrong, because the lines below index into the vector.
    ASSERT_EQ(middle.size(), 2u);
    // Halfway along, the first pair gives 0.25 + 0.55 * 0.5 = 0.525 and the second 0.1 + 0.5 * 0.5
    // = 0.35.
    EXPECT_NEAR(middle[0], 0.525f, 1e-6);
    EXPECT_NEAR(middle[1], 0.35f, 1e-6);

    // From NumberOfLevels on every pair counts, at its end value, however far past the end.
    for (const int32_t index : {100, 101, 5000}) {
        const auto late = values.GetHurdlesProbabilities(index);
        ASSERT_EQ(late.size(), 4u);
        EXPECT_NEAR(late[0], 0.8f, 1e-6);
        EXPECT_NEAR(late[1], 0.6f, 1e-6);
        EXPECT_NEAR(late[2], 0.5f, 1e-6);
        EXPECT_NEAR(late[3], 0.4f, 1e-6);
    }

    // Attempts without a pair are dropped; no pairs at all means no hurdles.
    LevelCreatorValues onePair = TableValues();
    onePair.ProbabilityPairs.resize(1);
    // Index 99 calls for three attempts, as the worked rows show, but a single pair limits the
    // result to one.
    EXPECT_EQ(onePair.GetHurdlesProbabilities(99).size(), 1u);
    LevelCreatorValues noPairs = TableValues();
    noPairs.ProbabilityPairs.clear();
    // Both sides of NumberOfLevels are tried, since the number of attempts is settled differently
    // before and after it.
    EXPECT_TRUE(noPairs.GetHurdlesProbabilities(50).empty());
    EXPECT_TRUE(noPairs.GetHurdlesProbabilities(150).empty());
}

// Indices 99 and 100 pin the exact switch: the first index equal to NumberOfLevels already starts
// with Earth.
TEST(LevelCreatorValuesTest, StartingElementSwitchesAtNumberOfLevels) {
    const LevelCreatorValues values = TableValues();
    EXPECT_EQ(values.GetStartingElementalType(0), EElementalType::Fire);
    EXPECT_EQ(values.GetStartingElementalType(99), EElementalType::Fire);
    EXPECT_EQ(values.GetStartingElementalType(100), EElementalType::Earth);
    EXPECT_EQ(values.GetStartingElementalType(250), EElementalType::Earth);
}

TEST(LevelCreatorValuesTest, ZeroLevelsIsAClearErrorInsteadOfADivisionByZero) {
    LevelCreatorValues values; // NumberOfLevels is 0 until authored
    EXPECT_THROW(values[0], engine::Error);
    // Called directly as well, so the check has to hold for this method on its own and not only
    // through the indexer.
    EXPECT_THROW(values.GetStartingElementalType(3), engine::Error);
}

// Equality after a round trip cannot reveal a misnamed member, because writing and reading would
// agree on the wrong name. The text searches therefore pin names and order too. If the left-hand
// text is absent, find returns npos, the largest value, and the comparison fails.
TEST(LevelCreatorValuesJsonTest, RoundTripsEveryFieldInFieldOrder) {
    LevelCreatorValues values = TableValues();
    values.StageLengthStart = 180.0f;
    values.StageLengthEnd = 1500.0f;
    values.DarkSpeedStart = 0.8f;
    values.DarkSpeedEnd = 3.5f;
    values.MaxTimeStep = 1.3f;
    values.HudlesBetweenNextEnd = 3;

    const std::string text = LevelCreatorValuesJson::ToJson(values);
    EXPECT_EQ(LevelCreatorValuesJson::FromJson(text), values);
    EXPECT_LT(text.find("\"NumberOfLevels\": 100"), text.find("\"CameraSizeStart\": 12.0"));
    EXPECT_LT(text.find("\"HudlesBetweenNextEnd\": 3"), text.find("\"ProbabilityPairs\""));
    EXPECT_LT(text.find("\"ProbabilityPairs\""), text.find("\"MaxTimeStep\": 1.3"));
    // The spelling of this key is part of the file format, so changing it would stop existing
    // tuning files from being read.
    EXPECT_NE(text.find("\"StartProbality\": 0.25"), std::string::npos);
}

// The "_doc" member holds a NumberOfLevels of its own, a string, which must not be taken for the
// real one. Whole numbers such as 1 are accepted for float members. CameraSizeStart is absent and
// keeps its constructor default, although CameraSizeEnd is given.
TEST(LevelCreatorValuesJsonTest, MissingMembersKeepDefaultsAndDocMembersAreIgnored) {
    const auto values = LevelCreatorValuesJson::FromJson(R"({
        "_doc": {"NumberOfLevels": "the level of the end values"},
        "NumberOfLevels": 50, "ProbabilityPairs": [{"StartProbality": 0.5, "EndProbality": 1}],
        "DarkSpeedStart": 1, "DarkSpeedEnd": 2, "StageLengthStart": 100, "StageLengthEnd": 900,
        "MaxTimeStep": 1.2, "CameraSizeEnd": 30})");
    LevelCreatorValues expected;
    expected.NumberOfLevels = 50;
    expected.ProbabilityPairs = {{0.5f, 1.0f}};
    expected.DarkSpeedStart = 1.0f;
    expected.DarkSpeedEnd = 2.0f;
    expected.StageLengthStart = 100.0f;
    expected.StageLengthEnd = 900.0f;
    expected.MaxTimeStep = 1.2f;
    expected.CameraSizeEnd = 30.0f;
    EXPECT_EQ(values, expected);
}

TEST(LevelCreatorValuesJsonTest, RejectsBadTuningNamingTheMember) {
    // Has the members that must be authored except NumberOfLevels, so each case can leave that one
    // out or give it a value. The cases about ProbabilityPairs spell out the whole text instead,
    // to avoid giving that member twice.
    const std::string complete = R"("ProbabilityPairs": [], "DarkSpeedStart": 1, "DarkSpeedEnd": 2,
        "StageLengthStart": 100, "StageLengthEnd": 900, "MaxTimeStep": 1.2)";
    const struct {
        std::string Text;
        std::string Field;
    } cases[] = {
        {"{" + complete + "}", "NumberOfLevels"}, // authored-only member missing
        {R"({"NumberOfLevels": 0, )" + complete + "}", "NumberOfLevels"},
        {R"({"NumberOfLevels": 10, "CameraSizeStart": "big", )" + complete + "}", "CameraSizeStart"},
        {R"({"NumberOfLevels": 10, "MinZoneChangeThresholdStart": 12.5, )" + complete + "}",
         "MinZoneChangeThresholdStart"},
        {R"({"NumberOfLevels": 10, "DarkSpeedStart": 1, "DarkSpeedEnd": 2, "StageLengthStart": 100,
            "StageLengthEnd": 900, "MaxTimeStep": 1.2,
            "ProbabilityPairs": [{"StartProbality": 0.1, "EndProbality": 1.5}]})",
         "ProbabilityPairs[0].EndProbality"},
        {R"({"NumberOfLevels": 10, "DarkSpeedStart": 1, "DarkSpeedEnd": 2, "StageLengthStart": 100,
            "StageLengthEnd": 900, "MaxTimeStep": 1.2, "ProbabilityPairs": {"StartProbality": 0.1}})",
         "ProbabilityPairs"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Text);
        try {
            LevelCreatorValuesJson::FromJson(testCase.Text);
            // Records a failure without throwing, so the handler below does not run and the
            // remaining cases are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const DataFormatError& error) {
            // The field is a full path with the array position, such as
            // ProbabilityPairs[0].EndProbality for the chance of 1.5, so an author can find the
            // entry.
            EXPECT_EQ(error.Field(), testCase.Field);
            // Searching backwards from position 0 can match only at the start, so the message has
            // to begin with the member name and a colon.
            EXPECT_EQ(std::string(error.what()).rfind(testCase.Field + ": ", 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace zem::quellar::manager
