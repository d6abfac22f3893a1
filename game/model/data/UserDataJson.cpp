/*
 * Converts the player record to and from JSON, with the stored names, their order and the
 * permitted ranges kept together in JsonFields. The text functions are thin layers over the value
 * functions: ToJson dumps what ToJsonValue builds, and FromJson parses the text before
 * FromJsonValue reads it.
 */
#include "game/model/data/UserDataJson.hpp"

#include "game/model/data/JsonFields.hpp"

namespace zem::quellar::model::data {

// The strings are the stored names. Renaming one makes the value saved under the old name unknown,
// so the field falls back to its default on the next read.
void JsonFields(RecordOf<UserData> auto& user, auto&& field) {
    field("Coins", user.Coins);
    field("Gems", user.Gems);
    field("LevelsUnlocked", user.LevelsUnlocked);
    field("LivesPerLevel", user.LivesPerLevel);
    // With the clamping read below, a stored -3 becomes 0.
    field("PusherLevel", user.PusherLevel, Between{0, UserData::MaxLevel});
    field("EndlessLevel", user.EndlessLevel, Between{0, UserData::MaxLevel});
    field("ShowTutorials", user.ShowTutorials);
    field("Vibrate", user.Vibrate);
    field("ElementsSide", user.ElementsSide, Between{0, 1});
    field("MusicVolume", user.MusicVolume);
    field("SoundsVolume", user.SoundsVolume);
}

OrderedJson UserDataJson::ToJsonValue(const UserData& userData) {
    return WriteValue(userData);
}

UserData UserDataJson::FromJsonValue(const OrderedJson& value, const std::string& path) {
    // The player's record clamps a value out of range (logged) instead of losing the record.
    return ReadRecord<UserData>(value, path, OutOfRange::Clamp);
}

std::vector<std::string> UserDataJson::MissingMembers(const OrderedJson& value) {
    std::vector<std::string> missing;
    UserData names;
    // The default record only drives the listing. The lambda ignores field and range, so its
    // parameter pack fits calls with and without Between; a member stored as null still counts as
    // present.
    JsonFields(names, [&](const char* name, auto&&...) {
        if (!value.contains(name)) missing.emplace_back(name);
    });
    return missing;
}

std::string UserDataJson::ToJson(const UserData& userData) {
    return ToJsonValue(userData).dump(4);
}

UserData UserDataJson::FromJson(std::string_view text) {
    return FromJsonValue(JsonObjectReader::Parse(text));
}

} // namespace zem::quellar::model::data
