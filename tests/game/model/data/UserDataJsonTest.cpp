/*
 * Checks the JSON form of the player's saved record: the exact text written and what the reader
 * does with imperfect input. Missing members take their defaults and unknown ones are skipped.
 * Broken syntax, a wrong type or too deep nesting throws DataFormatError, whereas a number of the
 * right type but out of range is clamped and logged, so the rest of the record survives. Most
 * tests end by reading or writing again, since a loaded record has to survive the next save.
 */
#include "game/model/data/UserDataJson.hpp"
#include "game/model/data/DataFormatError.hpp"

#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>

#include <string>

namespace zem::quellar::model::data {
namespace {

using remote::EElementsSide;

// The whole text is compared, so a change in member order, indentation, number format or a default
// value fails here.
TEST(UserDataJsonTest, WritesIndentedMembersInFieldOrder) {
    EXPECT_EQ(UserDataJson::ToJson(UserData{}), R"({
    "Coins": 0,
    "Gems": 0,
    "LevelsUnlocked": 0,
    "LivesPerLevel": 0,
    "PusherLevel": 0,
    "EndlessLevel": 101,
    "ShowTutorials": false,
    "Vibrate": true,
    "ElementsSide": 0,
    "MusicVolume": 1.0,
    "SoundsVolume": 1.0
})");

    UserData changed;
    // Nine billion does not fit in 32 bits (at most 2147483647), so this value shows that Coins
    // stays 64 bits wide on the way out and back.
    changed.Coins = 9'000'000'000;
    changed.Gems = -3;
    changed.PusherLevel = 12;
    changed.EndlessLevel = 140;
    changed.ShowTutorials = true;
    changed.Vibrate = false;
    changed.ElementsSide = EElementsSide::Right;
    // 0.8f must appear as 0.8 and not as the widened 0.800000011920929; the zero below must keep
    // its decimal point as 0.0.
    changed.MusicVolume = 0.8f;
    changed.SoundsVolume = 0.0f;
    EXPECT_EQ(UserDataJson::ToJson(changed), R"({
    "Coins": 9000000000,
    "Gems": -3,
    "LevelsUnlocked": 0,
    "LivesPerLevel": 0,
    "PusherLevel": 12,
    "EndlessLevel": 140,
    "ShowTutorials": true,
    "Vibrate": false,
    "ElementsSide": 1,
    "MusicVolume": 0.8,
    "SoundsVolume": 0.0
})");
    EXPECT_EQ(UserDataJson::FromJson(UserDataJson::ToJson(changed)), changed);
}

TEST(UserDataJsonTest, MissingMembersKeepTheConstructorDefaults) {
    const UserData empty = UserDataJson::FromJson("{}");
    EXPECT_EQ(empty, UserData{});
    // The defaults are repeated as literals because the comparison with UserData{} would follow a
    // changed default without failing.
    EXPECT_EQ(empty.EndlessLevel, 101);
    EXPECT_TRUE(empty.Vibrate);
    EXPECT_EQ(empty.MusicVolume, 1.0f);

    // An older text without EndlessLevel, with the side as 1.
    const UserData old = UserDataJson::FromJson(R"({"PusherLevel": 4, "ElementsSide": 1})");
    EXPECT_EQ(old.PusherLevel, 4);
    EXPECT_EQ(old.EndlessLevel, 101);
    EXPECT_EQ(old.ElementsSide, EElementsSide::Right);
}

TEST(UserDataJsonTest, UnknownMembersAreSkippedAndDroppedAtTheNextSave) {
    // The unknown members hold an array and an object, so the reader must step over whole nested
    // values, not just single tokens.
    const UserData read = UserDataJson::FromJson(R"({"Coins": 5, "Hats": [1, 2], "Nested": {"a": 1}})");
    EXPECT_EQ(read.Coins, 5);
    const std::string saved = UserDataJson::ToJson(read);
    EXPECT_EQ(saved.find("Hats"), std::string::npos);
    EXPECT_EQ(saved.find("Nested"), std::string::npos);
    EXPECT_NE(saved.find("\"Coins\": 5,"), std::string::npos);
}

TEST(UserDataJsonTest, UnreadableTextIsRejectedWithAClearError) {
    // Says is a fragment of the expected message. A fraction such as 2.5 is refused, not
    // truncated; null counts as a wrong type, not as a missing member; and an enum is accepted as
    // an integer, not by its name.
    const struct {
        const char* Text;
        const char* Field; // empty: the document itself
        const char* Says;
    } cases[] = {
        {"", "", "not valid JSON"},
        {"{\"Coins\": 1", "", "not valid JSON"},
        {"GameState", "", "not valid JSON"},
        {"[1, 2]", "", "expected an object"},
        {R"({"PusherLevel": "3"})", "PusherLevel", "expected an integer"},
        {R"({"PusherLevel": 2.5})", "PusherLevel", "expected an integer"},
        {R"({"Vibrate": "yes"})", "Vibrate", "expected true or false"},
        {R"({"MusicVolume": null})", "MusicVolume", "expected a number"},
        {R"({"ElementsSide": "Right"})", "ElementsSide", "expected an integer"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Text);
        try {
            UserDataJson::FromJson(testCase.Text);
            ADD_FAILURE() << "accepted";
        } catch (const DataFormatError& error) {
            EXPECT_EQ(error.Field(), testCase.Field);
            EXPECT_NE(std::string(error.what()).find(testCase.Says), std::string::npos) << error.what();
            EXPECT_EQ(error.TypeName(), "zem::quellar::model::data::DataFormatError");
        }
    }
}

// A record nesting without end (even in a member the game never reads) is refused before it is
// parsed: copying and writing such a value recurse and would overflow the stack at every start.
TEST(UserDataJsonTest, DeepNestingIsRefusedWithAClearError) {
    // The brackets balance, so in the first two texts nothing but the depth can be the reason for
    // refusal: once under an unknown member, once under PusherLevel. The third text, 200000
    // opening braces, is also malformed JSON, yet it must get the nesting message, which shows
    // that the depth is checked before the syntax.
    const std::string deep = std::string(400'000, '[') + std::string(400'000, ']');
    for (const std::string& text : {"{\"Unused\": " + deep + ", \"Coins\": 1, \"Gems\": 2, \"PusherLevel\": 4}",
                                    "{\"PusherLevel\": " + deep + "}", std::string(200'000, '{')}) {
        try {
            UserDataJson::FromJson(text);
            ADD_FAILURE() << "accepted";
        } catch (const DataFormatError& error) {
            EXPECT_NE(std::string(error.what()).find("nest deeper than 64 levels"), std::string::npos) << error.what();
        }
    }
}

// A member of the right type out of its range is brought to the nearest bound with an error line
// naming it; the rest of the record is kept.
TEST(UserDataJsonTest, AValueOutOfRangeIsClampedAndTheRestOfTheRecordKept) {
    // Value is raw JSON text, so it can hold numbers no C++ field could. 9223372036854775808 is
    // INT64_MAX + 1; the same limit written with ".0" becomes 2^63 when read as a double, also one
    // too many. 2147483647 fits an int32_t but is above MaxLevel. -1e300 fits a double but not a
    // float. The lower bound differs by member: 0 for EndlessLevel, INT32_MIN for LivesPerLevel.
    const struct {
        const char* Member;
        const char* Value;
        std::function<bool(const UserData&)> Holds;
    } cases[] = {
        {"ElementsSide", "2",
         [](const UserData& u) { return u.ElementsSide == zem::quellar::model::remote::EElementsSide::Right; }},
        {"ElementsSide", "-1",
         [](const UserData& u) { return u.ElementsSide == zem::quellar::model::remote::EElementsSide::Left; }},
        {"EndlessLevel", "3000000000", [](const UserData& u) { return u.EndlessLevel == UserData::MaxLevel; }},
        {"EndlessLevel", "-5", [](const UserData& u) { return u.EndlessLevel == 0; }},
        {"EndlessLevel", "2147483647", [](const UserData& u) { return u.EndlessLevel == UserData::MaxLevel; }},
        {"LivesPerLevel", "-3000000000", [](const UserData& u) { return u.LivesPerLevel == INT32_MIN; }},
        {"Coins", "9223372036854775808", [](const UserData& u) { return u.Coins == INT64_MAX; }},
        {"Coins", "9.3e18", [](const UserData& u) { return u.Coins == INT64_MAX; }},
        {"Gems", "9223372036854775807.0", [](const UserData& u) { return u.Gems == INT64_MAX; }},
        {"Gems", "-1e19", [](const UserData& u) { return u.Gems == INT64_MIN; }},
        {"MusicVolume", "1e39", [](const UserData& u) { return u.MusicVolume == FLT_MAX; }},
        {"SoundsVolume", "-1e300", [](const UserData& u) { return u.SoundsVolume == -FLT_MAX; }},
    };
    for (const auto& c : cases) {
        // Builds, for example, {"PusherLevel": 7, "Coins": 9.3e18}. PusherLevel is the witness
        // that the rest of the record is kept, which works because no case in the table clamps
        // PusherLevel itself.
        const std::string text = std::string(R"({"PusherLevel": 7, ")") + c.Member + "\": " + c.Value + "}";
        SCOPED_TRACE(text);
        engine::LogCapture log;
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its
        // own, and the checks below need the result.
        UserData user;
        ASSERT_NO_THROW(user = UserDataJson::FromJson(text));
        EXPECT_TRUE(c.Holds(user));
        EXPECT_EQ(user.PusherLevel, 7);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(c.Member) + ": ")) << "the line names the member";
        EXPECT_EQ(UserDataJson::FromJson(UserDataJson::ToJson(user)), user) << "the clamped record reads back";
    }
}

// Whatever the writer writes, the reader reads back to the same value, the float extremes and
// the integer bounds included.
TEST(UserDataJsonTest, ExtremeValuesWriteAndReadBackTheSame) {
    // The list mixes the ends of the float range with the smallest normal and denormal values, and
    // adds 0.1 and 1/3, which need enough digits to read back to the same float. SoundsVolume gets
    // the negated value, so both signs are tried in each pass.
    for (const float volume : {FLT_MAX, -FLT_MAX, FLT_MIN, -FLT_MIN, std::numeric_limits<float>::denorm_min(), 0.0f,
                               -0.0f, 0.1f, 1.0f / 3.0f}) {
        SCOPED_TRACE(volume);
        UserData user;
        user.MusicVolume = volume;
        user.SoundsVolume = -volume;
        user.Coins = INT64_MAX;
        user.Gems = INT64_MIN;
        user.LivesPerLevel = INT32_MIN;
        user.EndlessLevel = UserData::MaxLevel;
        engine::LogCapture log;
        EXPECT_EQ(UserDataJson::FromJson(UserDataJson::ToJson(user)), user);
        // The bounds themselves are legal values: clamping and its error line start one step
        // beyond them, as the test above shows.
        EXPECT_EQ(log.Lines().size(), 0u) << "nothing was out of range";
    }
}

} // namespace
} // namespace zem::quellar::model::data
