#pragma once
#include "game/model/data/LevelData.hpp"
#include "game/model/data/MetaData.hpp"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace zem::quellar::model::data {

// JSON form of the level records: members named as the fields, in field order; enumerations as
// their integer values; positions as {"x", "y", "z"}; an unset Id as null. Reading follows the
// rules of UserDataJson: by name, missing members keep their defaults, unknown members are
// skipped, wrong types and enumeration values out of range throw DataFormatError naming the
// member ("Levels[3].Allies[0].ElementalType").
class LevelDataJson {
public:
    static std::string ToJson(const LevelData& level);
    static LevelData FromJson(std::string_view text);
    static std::string ToJson(const MetaData& metaData);
    static MetaData MetaDataFromJson(std::string_view text);

    static nlohmann::ordered_json ToJsonValue(const LevelData& level);
    // {"Levels": [...], "Tutorial": {...}}; a null level is written as null.
    static nlohmann::ordered_json ToJsonValue(const MetaData& metaData);

    static LevelData LevelFromJsonValue(const nlohmann::ordered_json& value, const std::string& path = "");
    // A missing or null Tutorial stays null.
    static MetaData MetaDataFromJsonValue(const nlohmann::ordered_json& value, const std::string& path = "");
};

} // namespace zem::quellar::model::data
