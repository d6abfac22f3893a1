#include "game/model/data/UserDataJson.hpp"

#include "game/model/data/JsonFloat.hpp"
#include "game/model/data/JsonObjectReader.hpp"

namespace zem::quellar::model::data {

OrderedJson UserDataJson::ToJsonValue(const UserData& userData) {
    OrderedJson json = OrderedJson::object();
    json["Coins"] = userData.Coins;
    json["Gems"] = userData.Gems;
    json["LevelsUnlocked"] = userData.LevelsUnlocked;
    json["LivesPerLevel"] = userData.LivesPerLevel;
    json["PusherLevel"] = userData.PusherLevel;
    json["EndlessLevel"] = userData.EndlessLevel;
    json["ShowTutorials"] = userData.ShowTutorials;
    json["Vibrate"] = userData.Vibrate;
    json["ElementsSide"] = static_cast<int32_t>(userData.ElementsSide);
    json["MusicVolume"] = JsonFloat(userData.MusicVolume);
    json["SoundsVolume"] = JsonFloat(userData.SoundsVolume);
    return json;
}

UserData UserDataJson::FromJsonValue(const OrderedJson& value, const std::string& path) {
    // The player's record clamps a value out of range (logged) instead of losing the record.
    const JsonObjectReader reader(value, path, OutOfRange::Clamp);
    UserData userData;
    reader.Read("Coins", userData.Coins);
    reader.Read("Gems", userData.Gems);
    reader.Read("LevelsUnlocked", userData.LevelsUnlocked);
    reader.Read("LivesPerLevel", userData.LivesPerLevel);
    reader.ReadInRange("PusherLevel", userData.PusherLevel, 0, UserData::MaxLevel);
    reader.ReadInRange("EndlessLevel", userData.EndlessLevel, 0, UserData::MaxLevel);
    reader.Read("ShowTutorials", userData.ShowTutorials);
    reader.Read("Vibrate", userData.Vibrate);
    reader.ReadEnum("ElementsSide", userData.ElementsSide, 0, 1);
    reader.Read("MusicVolume", userData.MusicVolume);
    reader.Read("SoundsVolume", userData.SoundsVolume);
    return userData;
}

std::string UserDataJson::ToJson(const UserData& userData) { return ToJsonValue(userData).dump(4); }

UserData UserDataJson::FromJson(std::string_view text) { return FromJsonValue(JsonObjectReader::Parse(text)); }

} // namespace zem::quellar::model::data
