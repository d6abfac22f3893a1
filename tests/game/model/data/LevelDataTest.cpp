/*
 * Checks how a level record is built from a LevelMeta, what it derives from its own fields, and
 * how it travels to JSON text and back. SmallLevel supplies the sample that the round-trip tests
 * write, read and compare as whole records. The refusal tests feed broken texts to the same reader
 * and look at the DataFormatError it throws, while the last test watches the log instead, because
 * a bad level number is reported there and does not throw.
 */
#include "game/model/data/LevelData.hpp"
#include "engine/base/Log.hpp"
#include "game/model/data/DataFormatError.hpp"
#include "game/model/data/LevelDataJson.hpp"
#include "game/model/data/LevelMeta.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <string>

namespace zem::quellar::model::data {
namespace {

// Each call builds a new, equal record, so a test may change its own copy and still compare
// against a second call. The first ally is left without an Id and at the zero position; the JSON
// layout test looks for exactly that record in the text.
LevelData SmallLevel() {
    LevelData level;
    level.Id = "7";
    level.DarkSpeed = 0.8f;
    level.StartingElementalType = EElementalType::Earth;
    level.StageLength = 40.0f;
    level.WallDistance = 6.2f;
    level.VerticalRangeMin = 4;
    level.VerticalRangeMax = 8;
    AllyObjectData start;
    start.AllyType = EAllyType::Indestructible;
    start.ElementalType = EElementalType::Combined;
    start.ShapeType = EAllyShapeType::Star;
    AllyObjectData ally;
    ally.Id = "top";
    ally.ElementalType = EElementalType::Water;
    ally.ShapeType = EAllyShapeType::Cylinder;
    ally.Position = {-2.5f, 9.0f, 0.0f};
    level.Allies = {start, ally};
    HurdleObjectData hurdle;
    hurdle.HurdleType = EHurdleType::ArrowRL;
    hurdle.Position = {6.2f, 4.0f, 0.0f};
    level.Hurdles = {hurdle};
    return level;
}

// The numbers given to the meta all differ, so two fields swapped in the conversion would fail
// here and not cancel out.
TEST(LevelDataTest, CopiesTheTuningOfALevelMeta) {
    manager::LevelMeta meta;
    meta.LevelName = "7";
    meta.StageLength = 250;
    meta.BubblesLifetime = 7.5f;
    meta.DarkTouchDamage = 11.0f;
    meta.DarkStayDamage = 2.5f;
    meta.InAirJumpDamage = 3.0f;
    meta.ElementStayDamage = 1.5f;
    meta.DarkSpeed = 0.9f;
    meta.StartingElementalType = EElementalType::Fire;
    meta.CameraSize = 13.0f;
    meta.WallDistance = 6.5f;
    meta.TimeStep = 1.1f;
    meta.VerticalRangeMin = 5;
    meta.VerticalRangeMax = 9;
    meta.ForceLimit = 650.0f;
    meta.InAirForceLimit = 820.0f;
    meta.HorizontalRange = 4.9f;
    meta.HurdlesProbability = {0.5f};

    const LevelData level(meta);
    EXPECT_EQ(level.Id, "7");
    EXPECT_EQ(level.StageLength, 250.0f);
    // Exact comparison is right even for 0.9f or 1.1f, which have no exact binary form: the values
    // are copied, not computed, so they must not change by a bit.
    EXPECT_EQ(level.BubblesLifetime, 7.5f);
    EXPECT_EQ(level.DarkTouchDamage, 11.0f);
    EXPECT_EQ(level.DarkStayDamage, 2.5f);
    EXPECT_EQ(level.InAirJumpDamage, 3.0f);
    EXPECT_EQ(level.ElementStayDamage, 1.5f);
    EXPECT_EQ(level.DarkSpeed, 0.9f);
    EXPECT_EQ(level.StartingElementalType, EElementalType::Fire);
    EXPECT_EQ(level.CameraSize, 13.0f);
    EXPECT_EQ(level.WallDistance, 6.5f);
    EXPECT_EQ(level.TimeStep, 1.1f);
    EXPECT_EQ(level.VerticalRangeMin, 5);
    EXPECT_EQ(level.VerticalRangeMax, 9);
    EXPECT_EQ(level.ForceLimit, 650.0f);
    EXPECT_EQ(level.InAirForceLimit, 820.0f);
    // The meta carries a hurdle probability, yet the new level holds no objects: the conversion
    // copies settings and places nothing.
    EXPECT_TRUE(level.Allies.empty());
    EXPECT_TRUE(level.Hurdles.empty());
}

TEST(LevelDataTest, ActiveRangesDoubleTheirSources) {
    LevelData level;
    level.VerticalRangeMax = 38;
    level.WallDistance = 6.2f;
    // 38 * 2 = 76 is a whole number and is compared exactly; 12.4 has no exact binary form, so the
    // next check allows the small rounding distance of EXPECT_FLOAT_EQ.
    EXPECT_EQ(level.ActiveVerticalRange(), 76.0f);
    EXPECT_FLOAT_EQ(level.ActiveHorizontalRange(), 12.4f);
}

TEST(LevelDataJsonTest, WritesRecordsInFieldOrderAndReadsThemBack) {
    const LevelData level = SmallLevel();
    const std::string text = LevelDataJson::ToJson(level);
    // The round trip alone would also pass with another layout, so the searches below pin the text
    // itself. The raw literal includes its line breaks and indentation, and its 2, 6 and 5 are the
    // integers for Indestructible, Star and Combined.
    EXPECT_EQ(LevelDataJson::FromJson(text), level);

    // A generated ally has no Id: written as null. Members in field order, enums as integers.
    EXPECT_NE(text.find(R"({
            "Id": null,
            "Position": {
                "x": 0.0,
                "y": 0.0,
                "z": 0.0
            },
            "AllyType": 2,
            "ShapeType": 6,
            "ElementalType": 5
        })"),
              std::string::npos)
        << text;
    // The Id is searched together with its value because the nested allies and hurdles have an
    // "Id" key too. The order is judged by comparing the positions of the first matches.
    EXPECT_LT(text.find("\"Id\": \"7\""), text.find("\"BubblesLifetime\""));
    EXPECT_LT(text.find("\"InAirForceLimit\""), text.find("\"Hurdles\""));
    EXPECT_LT(text.find("\"Hurdles\""), text.find("\"Allies\""));
    // Stored as a float, 6.2 is really about 6.1999998. Finding "6.2," shows that the writer emits
    // the short text that reads back to the same float, not the digits of the widened double.
    EXPECT_NE(text.find("\"WallDistance\": 6.2,"), std::string::npos);
}

TEST(LevelDataJsonTest, TheFloatExtremesReadBackAsWritten) {
    LevelData level = SmallLevel();
    // Both signs go through in each pass: DarkSpeed gets the opposite of StageLength, which always
    // fits because the float range is symmetric. The ally's y takes the extreme as well, to cover
    // a member inside a nested record.
    for (const float extreme : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}) {
        level.StageLength = extreme;
        level.DarkSpeed = -extreme;
        level.Allies.front().Position.y = extreme;
        EXPECT_EQ(LevelDataJson::FromJson(LevelDataJson::ToJson(level)), level) << extreme;
    }
    // Past the float range an authored level is still refused, naming the member.
    EXPECT_THROW(LevelDataJson::FromJson(R"({"StageLength": 3.5e38})"), DataFormatError);
}

TEST(LevelDataJsonTest, MetaDataKeepsLevelOrderAndANullTutorial) {
    MetaData metaData;
    LevelData second = SmallLevel();
    second.Id = "8";
    metaData.Levels = {std::make_shared<const LevelData>(SmallLevel()), std::make_shared<const LevelData>(second)};
    const auto read = LevelDataJson::MetaDataFromJson(LevelDataJson::ToJson(metaData));
    ASSERT_EQ(read.Levels.size(), 2u);
    // The records are compared by content, through the pointers, since the reader creates objects
    // of its own.
    EXPECT_EQ(*read.Levels[0], SmallLevel());
    EXPECT_EQ(read.Levels[1]->Id, "8");
    EXPECT_EQ(read.Tutorial, nullptr);

    metaData.Tutorial = std::make_shared<const LevelData>(SmallLevel());
    const auto withTutorial = LevelDataJson::MetaDataFromJson(LevelDataJson::ToJson(metaData));
    // An ASSERT, because the next line dereferences the pointer and must not run on null.
    ASSERT_NE(withTutorial.Tutorial, nullptr);
    EXPECT_EQ(*withTutorial.Tutorial, SmallLevel());
}

TEST(LevelDataJsonTest, ErrorsNameTheMemberPath) {
    // Each text breaks one member, and Field is the path expected for it: a dot steps into a
    // record, [n] is a zero-based array index. In the first text the empty ally at index 0 is
    // acceptable, so the error must point at index 1. An enum integer without a matching value is
    // refused here, unlike in the user record, where it is clamped.
    const struct {
        const char* Text;
        const char* Field;
    } cases[] = {
        {R"({"Allies": [{}, {"ElementalType": 9}]})", "Allies[1].ElementalType"},
        {R"({"Hurdles": [{"Position": {"x": "left"}}]})", "Hurdles[0].Position.x"},
        {R"({"Hurdles": [{"HurdleType": 3}]})", "Hurdles[0].HurdleType"},
        {R"({"Allies": [{"ShapeType": -1}]})", "Allies[0].ShapeType"},
        {R"({"Allies": {"x": 1}})", "Allies"},
        {R"({"Allies": [null]})", "Allies[0]"},
        {R"({"Id": 7})", "Id"},
        {R"({"VerticalRangeMax": 8.5})", "VerticalRangeMax"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Text);
        // The error is caught by hand because its Field() has to be read. ADD_FAILURE only records
        // the failure, so the remaining cases still run.
        try {
            LevelDataJson::FromJson(testCase.Text);
            ADD_FAILURE() << "accepted";
        } catch (const DataFormatError& error) {
            EXPECT_EQ(error.Field(), testCase.Field) << error.what();
        }
    }
}

// The HUD and the analytics read a level's number from its Id by one rule: a decimal integer
// (surrounding blanks and a sign allowed); anything else is logged with the Id and counts as 0.
TEST(LevelData, NumberReadsTheIdOrLogsAndCountsZero) {
    // Logged is stated apart from Number because a result of 0 alone does not tell whether the Id
    // was refused. 2147483648 is one more than the largest int32_t, so it is refused although it
    // consists of digits only.
    const struct {
        const char* Id;
        int32_t Number;
        bool Logged;
    } cases[] = {
        {"7", 7, false}, {" 12 ", 12, false}, {"+3", 3, false},        {"tutorial", 0, true},
        {"", 0, true},   {"4x", 0, true},     {"2147483648", 0, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Id);
        // A new capture per case keeps the line logged for one Id from satisfying the check of the
        // next.
        engine::LogCapture log;
        LevelData level;
        level.Id = testCase.Id;
        EXPECT_EQ(level.Number(), testCase.Number);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not a level number"), testCase.Logged);
    }
}

} // namespace
} // namespace zem::quellar::model::data
