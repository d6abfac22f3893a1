#include "game/model/data/LevelDataJson.hpp"

#include "game/model/data/JsonFloat.hpp"
#include "game/model/data/JsonObjectReader.hpp"

namespace zem::quellar::model::data {

namespace {

OrderedJson IdValue(const std::string& id) { return id.empty() ? OrderedJson(nullptr) : OrderedJson(id); }

OrderedJson PositionValue(const glm::vec3& position) {
    OrderedJson json = OrderedJson::object();
    json["x"] = JsonFloat(position.x);
    json["y"] = JsonFloat(position.y);
    json["z"] = JsonFloat(position.z);
    return json;
}

OrderedJson LevelValue(const LevelDataPtr& level) {
    return level ? LevelDataJson::ToJsonValue(*level) : OrderedJson(nullptr);
}

} // namespace

OrderedJson LevelDataJson::ToJsonValue(const AllyObjectData& ally) {
    OrderedJson json = OrderedJson::object();
    json["Id"] = IdValue(ally.Id);
    json["Position"] = PositionValue(ally.Position);
    json["AllyType"] = static_cast<int32_t>(ally.AllyType);
    json["ShapeType"] = static_cast<int32_t>(ally.ShapeType);
    json["ElementalType"] = static_cast<int32_t>(ally.ElementalType);
    return json;
}

OrderedJson LevelDataJson::ToJsonValue(const HurdleObjectData& hurdle) {
    OrderedJson json = OrderedJson::object();
    json["Id"] = IdValue(hurdle.Id);
    json["Position"] = PositionValue(hurdle.Position);
    json["HurdleType"] = static_cast<int32_t>(hurdle.HurdleType);
    json["HurdleLevel"] = hurdle.HurdleLevel;
    return json;
}

OrderedJson LevelDataJson::ToJsonValue(const LevelData& level) {
    OrderedJson json = OrderedJson::object();
    json["Id"] = IdValue(level.Id);
    json["BubblesLifetime"] = JsonFloat(level.BubblesLifetime);
    json["DarkTouchDamage"] = JsonFloat(level.DarkTouchDamage);
    json["DarkStayDamage"] = JsonFloat(level.DarkStayDamage);
    json["InAirJumpDamage"] = JsonFloat(level.InAirJumpDamage);
    json["DarkSpeed"] = JsonFloat(level.DarkSpeed);
    json["ElementStayDamage"] = JsonFloat(level.ElementStayDamage);
    json["StartingElementalType"] = static_cast<int32_t>(level.StartingElementalType);
    json["CameraSize"] = JsonFloat(level.CameraSize);
    json["StageLength"] = JsonFloat(level.StageLength);
    json["WallDistance"] = JsonFloat(level.WallDistance);
    json["TimeStep"] = JsonFloat(level.TimeStep);
    json["VerticalRangeMin"] = level.VerticalRangeMin;
    json["VerticalRangeMax"] = level.VerticalRangeMax;
    json["ForceLimit"] = JsonFloat(level.ForceLimit);
    json["InAirForceLimit"] = JsonFloat(level.InAirForceLimit);
    OrderedJson hurdles = OrderedJson::array();
    for (const auto& hurdle : level.Hurdles) hurdles.push_back(ToJsonValue(hurdle));
    json["Hurdles"] = std::move(hurdles);
    OrderedJson allies = OrderedJson::array();
    for (const auto& ally : level.Allies) allies.push_back(ToJsonValue(ally));
    json["Allies"] = std::move(allies);
    return json;
}

OrderedJson LevelDataJson::ToJsonValue(const MetaData& metaData) {
    OrderedJson json = OrderedJson::object();
    OrderedJson levels = OrderedJson::array();
    for (const auto& level : metaData.Levels) levels.push_back(LevelValue(level));
    json["Levels"] = std::move(levels);
    json["Tutorial"] = LevelValue(metaData.Tutorial);
    return json;
}

AllyObjectData LevelDataJson::AllyFromJsonValue(const OrderedJson& value, const std::string& path) {
    const JsonObjectReader reader(value, path);
    AllyObjectData ally;
    reader.Read("Id", ally.Id);
    reader.Read("Position", ally.Position);
    reader.ReadEnum("AllyType", ally.AllyType, 0, EAllyTypeCount - 1);
    reader.ReadEnum("ShapeType", ally.ShapeType, 0, EAllyShapeTypeCount - 1);
    reader.ReadEnum("ElementalType", ally.ElementalType, 0, EElementalTypeCount - 1);
    return ally;
}

HurdleObjectData LevelDataJson::HurdleFromJsonValue(const OrderedJson& value, const std::string& path) {
    const JsonObjectReader reader(value, path);
    HurdleObjectData hurdle;
    reader.Read("Id", hurdle.Id);
    reader.Read("Position", hurdle.Position);
    reader.ReadEnum("HurdleType", hurdle.HurdleType, 0, EHurdleTypeCount - 1);
    reader.Read("HurdleLevel", hurdle.HurdleLevel);
    return hurdle;
}

LevelData LevelDataJson::LevelFromJsonValue(const OrderedJson& value, const std::string& path) {
    const JsonObjectReader reader(value, path);
    LevelData level;
    reader.Read("Id", level.Id);
    reader.Read("BubblesLifetime", level.BubblesLifetime);
    reader.Read("DarkTouchDamage", level.DarkTouchDamage);
    reader.Read("DarkStayDamage", level.DarkStayDamage);
    reader.Read("InAirJumpDamage", level.InAirJumpDamage);
    reader.Read("DarkSpeed", level.DarkSpeed);
    reader.Read("ElementStayDamage", level.ElementStayDamage);
    reader.ReadEnum("StartingElementalType", level.StartingElementalType, 0, EElementalTypeCount - 1);
    reader.Read("CameraSize", level.CameraSize);
    reader.Read("StageLength", level.StageLength);
    reader.Read("WallDistance", level.WallDistance);
    reader.Read("TimeStep", level.TimeStep);
    reader.Read("VerticalRangeMin", level.VerticalRangeMin);
    reader.Read("VerticalRangeMax", level.VerticalRangeMax);
    reader.Read("ForceLimit", level.ForceLimit);
    reader.Read("InAirForceLimit", level.InAirForceLimit);
    reader.ReadArray("Hurdles", [&](const OrderedJson& element, const std::string& elementPath) {
        level.Hurdles.push_back(HurdleFromJsonValue(element, elementPath));
    });
    reader.ReadArray("Allies", [&](const OrderedJson& element, const std::string& elementPath) {
        level.Allies.push_back(AllyFromJsonValue(element, elementPath));
    });
    return level;
}

MetaData LevelDataJson::MetaDataFromJsonValue(const OrderedJson& value, const std::string& path) {
    const JsonObjectReader reader(value, path);
    MetaData metaData;
    reader.ReadArray("Levels", [&](const OrderedJson& element, const std::string& elementPath) {
        metaData.Levels.push_back(std::make_shared<const LevelData>(LevelFromJsonValue(element, elementPath)));
    });
    if (const OrderedJson* tutorial = reader.Find("Tutorial"); tutorial && !tutorial->is_null()) {
        metaData.Tutorial = std::make_shared<const LevelData>(LevelFromJsonValue(*tutorial, reader.FieldPath("Tutorial")));
    }
    return metaData;
}

std::string LevelDataJson::ToJson(const LevelData& level) { return ToJsonValue(level).dump(4); }

LevelData LevelDataJson::FromJson(std::string_view text) { return LevelFromJsonValue(JsonObjectReader::Parse(text)); }

std::string LevelDataJson::ToJson(const MetaData& metaData) { return ToJsonValue(metaData).dump(4); }

MetaData LevelDataJson::MetaDataFromJson(std::string_view text) {
    return MetaDataFromJsonValue(JsonObjectReader::Parse(text));
}

} // namespace zem::quellar::model::data
