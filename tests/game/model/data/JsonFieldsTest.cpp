#include "game/model/data/JsonObjectReader.hpp"
#include "game/model/data/LevelCreatorValuesJson.hpp"
#include "game/model/data/LevelDataJson.hpp"
#include "game/model/data/UserDataJson.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace zem::quellar::model::data {
namespace {

OrderedJson ReadContentFile(const std::string& name) {
    std::ifstream in(std::string(QUELLAR_TEST_SOURCE_DIR) + "/content/data/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return JsonObjectReader::Parse(text.str());
}

// The record as its reader sees it: members starting with "_" are comments.
nlohmann::json WithoutComments(const OrderedJson& value) {
    if (value.is_array()) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& element : value) list.push_back(WithoutComments(element));
        return list;
    }
    if (!value.is_object()) return value;
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, member] : value.items())
        if (!name.starts_with('_')) object[name] = WithoutComments(member);
    return object;
}

// Reading and writing walk one field table, so a member the table leaves out, or a name bound to
// the wrong member, still reads back as written. The authored files give every member a value of
// its own: each must be written again as it was read.
TEST(JsonFieldsTest, EveryAuthoredMemberIsWrittenAgainAsRead) {
    const struct {
        const char* File;
        const char* Member; // empty: the whole file is the record
        std::function<OrderedJson(const OrderedJson&)> ReadAndWrite;
    } cases[] = {
        {"DefaultGameState.json", "User",
         [](const OrderedJson& v) { return UserDataJson::ToJsonValue(UserDataJson::FromJsonValue(v)); }},
        {"LevelCreatorValues.json", "",
         [](const OrderedJson& v) {
             using manager::LevelCreatorValuesJson;
             return LevelCreatorValuesJson::ToJsonValue(LevelCreatorValuesJson::FromJsonValue(v));
         }},
        {"Campaign.json", "",
         [](const OrderedJson& v) { return LevelDataJson::ToJsonValue(LevelDataJson::MetaDataFromJsonValue(v)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const OrderedJson file = ReadContentFile(c.File);
        const OrderedJson& authored = *c.Member ? file.at(c.Member) : file;
        const nlohmann::json expected = WithoutComments(authored);
        // Compared by name (the order is the writer's), numbers by value (12 and 12.0 are one).
        const nlohmann::json written = nlohmann::json::parse(c.ReadAndWrite(authored).dump());
        const nlohmann::json differences = nlohmann::json::diff(expected, written);
        EXPECT_TRUE(differences.empty()) << differences.dump(2);
    }
}

} // namespace
} // namespace zem::quellar::model::data
