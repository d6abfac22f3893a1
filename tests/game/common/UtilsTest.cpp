/*
 * Exercises the static Utils helpers in three groups: strict text-to-int parsing, anchor presets
 * for a RectTransform, and JSON writing. The tests share no state. The anchor test builds its own
 * runtime, canvas and child, then applies the presets in sequence, so each expected offset depends
 * on the call before it. The JSON test goes through a local struct and its to_json overload.
 */
#include "game/common/Utils.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using zem::quellar::view::Utils;

TEST(Utils, ToIntParsesDecimalIntegers) {
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int and
    // the minus is applied after the literal is read.
    const std::pair<const char*, int> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"+8", 8},
        {"  12 ", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Utils::ToInt(text), value) << text;
}

TEST(Utils, ToIntRefusesAnythingElseWithAFormatError) {
    // The last three texts are range errors: one above the largest int, one below the smallest,
    // and a run of nines too long even for 64 bits.
    for (const char* text : {"", " ", "abc", "12x", "1.5", "--1", "+-1", "- 1", "1 2", "2147483648", "-2147483649",
                             "99999999999999999999"}) {
        try {
            (void)Utils::ToInt(text);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining texts are
            // still tried.
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const Utils::FormatError& error) {
            EXPECT_EQ(error.TypeName(), "zem::quellar::view::Utils::FormatError");
            EXPECT_NE(error.Message().find(std::string("\"") + text + "\""), std::string::npos) << error.Message();
        }
    }
}

TEST(Utils, AnchorsPinToTheEdgeAndMirrorTheHorizontalOffset) {
    engine::Runtime runtime;
    engine::RectTransform& canvas = engine::GameObject::CreateUI("canvas").AddComponent<engine::RectTransform>();
    // The width sets the layout figure below: half of 1080 is 540, the distance from the centre to
    // the right edge.
    canvas.SetSizeDelta({1080.0f, 1920.0f});
    engine::RectTransform& rect = engine::GameObject::CreateUI("button", &canvas).AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({40.0f, 10.0f});

    Utils::SetRightMidAnchor(rect);
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-40.0f, 10.0f));
    // Laid out against the right edge of the parent.
    EXPECT_FLOAT_EQ(rect.LocalPosition().x, 540.0f - 40.0f);

    Utils::SetLeftMidAnchor(rect);
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(40.0f, 10.0f));

    Utils::SetRightBottomAnchor(rect);
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-40.0f, 10.0f));
    Utils::SetRightBottomAnchor(rect); // already on the right: stays
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-40.0f, 10.0f));
    Utils::SetLeftBottomAnchor(rect);
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(40.0f, 10.0f));
}

struct Record {
    std::string Name;
    int Count = 0;
    std::vector<float> Values;
};
// Argument-dependent lookup finds this overload, so it has to stay in the same namespace as
// Record.
void to_json(nlohmann::json& j, const Record& r) {
    j = {{"Name", r.Name}, {"Count", r.Count}, {"Values", r.Values}};
}

TEST(Utils, ToJsonWritesCompactAndIndentedTextThroughToJson) {
    // 0.5 and 2.0 are exact in binary, so the printed numbers carry no rounding digits. The keys
    // come out sorted by name, not in the order to_json lists them.
    const Record record{"bubble", 3, {0.5f, 2.0f}};
    EXPECT_EQ(Utils::ToJson(record), R"({"Count":3,"Name":"bubble","Values":[0.5,2.0]})");
    EXPECT_EQ(
        Utils::ToJsonIndented(record),
        "{\n    \"Count\": 3,\n    \"Name\": \"bubble\",\n    \"Values\": [\n        0.5,\n        2.0\n    ]\n}");
    EXPECT_EQ(nlohmann::json::parse(Utils::ToJsonIndented(record)), nlohmann::json(record));
}

} // namespace
