#pragma once
#include "game/model/data/UserData.hpp"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace zem::quellar::model::data {

// The stored form of UserData (preference key "GameState.json"): one indented JSON object
// (4 spaces) with the members named as the fields, in field order; ElementsSide as 0 or 1.
// Reading takes members by name: a missing member keeps the constructor default, an unknown
// member is skipped (and so dropped at the next save), a member of the wrong type is an error.
class UserDataJson {
public:
    static std::string ToJson(const UserData& userData);
    // Throws DataFormatError naming the problem (and the member, when one is at fault).
    static UserData FromJson(std::string_view text);

    // The same, as JSON values, for records that embed a UserData. `path` prefixes error fields.
    static nlohmann::ordered_json ToJsonValue(const UserData& userData);
    static UserData FromJsonValue(const nlohmann::ordered_json& value, const std::string& path = "");

    // The members of the record that `value` (an object) lacks, in field order. Every save writes
    // them all, so a stored record without one has lost it (a damaged name, a hand edit).
    static std::vector<std::string> MissingMembers(const nlohmann::ordered_json& value);
};

} // namespace zem::quellar::model::data
