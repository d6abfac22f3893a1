#include "game/model/data/DataFormatError.hpp"
#include "game/model/data/UserDataJson.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zem::quellar::model::data {
namespace {

using remote::EElementsSide;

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
    changed.Coins = 9'000'000'000;
    changed.Gems = -3;
    changed.PusherLevel = 12;
    changed.EndlessLevel = 140;
    changed.ShowTutorials = true;
    changed.Vibrate = false;
    changed.ElementsSide = EElementsSide::Right;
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
    const UserData read = UserDataJson::FromJson(R"({"Coins": 5, "Hats": [1, 2], "Nested": {"a": 1}})");
    EXPECT_EQ(read.Coins, 5);
    const std::string saved = UserDataJson::ToJson(read);
    EXPECT_EQ(saved.find("Hats"), std::string::npos);
    EXPECT_EQ(saved.find("Nested"), std::string::npos);
    EXPECT_NE(saved.find("\"Coins\": 5,"), std::string::npos);
}

TEST(UserDataJsonTest, UnreadableTextIsRejectedWithAClearError) {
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
        {R"({"EndlessLevel": 3000000000})", "EndlessLevel", "out of range"},
        {R"({"Vibrate": "yes"})", "Vibrate", "expected true or false"},
        {R"({"MusicVolume": null})", "MusicVolume", "expected a number"},
        {R"({"ElementsSide": 2})", "ElementsSide", "not a member"},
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

} // namespace
} // namespace zem::quellar::model::data
