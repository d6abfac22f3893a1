/*
 * Converts levels, and the MetaData record that holds them, to and from JSON. Each record type has
 * one JsonFields list, which WriteValue and ReadRecord work from. The lists nest: MetaData holds
 * levels, and a level holds hurdles and allies, each with its own list. The text functions wrap
 * the value functions with parsing or four-space printing.
 */
#include "game/model/data/LevelDataJson.hpp"

#include "game/model/data/JsonFields.hpp"

namespace zem::quellar::model::data {

namespace {

// The members of the base records, first in every record derived from them.
void ObjectFields(auto& object, auto& field) {
    field("Id", object.Id);
}

// Calls ObjectFields first, so Id comes before Position in allies and hurdles.
void SceneObjectFields(auto& object, auto& field) {
    ObjectFields(object, field);
    field("Position", object.Position);
}

} // namespace

void JsonFields(RecordOf<AllyObjectData> auto& ally, auto&& field) {
    SceneObjectFields(ally, field);
    // Enumerations are stored as integers. The bounds are inclusive, so the highest accepted value
    // is one less than the count, and a new enumerator is refused on reading until its count
    // constant grows.
    field("AllyType", ally.AllyType, Between{0, EAllyTypeCount - 1});
    field("ShapeType", ally.ShapeType, Between{0, EAllyShapeTypeCount - 1});
    field("ElementalType", ally.ElementalType, Between{0, EElementalTypeCount - 1});
}

void JsonFields(RecordOf<HurdleObjectData> auto& hurdle, auto&& field) {
    SceneObjectFields(hurdle, field);
    field("HurdleType", hurdle.HurdleType, Between{0, EHurdleTypeCount - 1});
    field("HurdleLevel", hurdle.HurdleLevel);
}

void JsonFields(RecordOf<LevelData> auto& level, auto&& field) {
    // A level is an ObjectData without a place in a scene, so it takes Id but no Position.
    ObjectFields(level, field);
    field("BubblesLifetime", level.BubblesLifetime);
    field("DarkTouchDamage", level.DarkTouchDamage);
    field("DarkStayDamage", level.DarkStayDamage);
    field("InAirJumpDamage", level.InAirJumpDamage);
    field("DarkSpeed", level.DarkSpeed);
    field("ElementStayDamage", level.ElementStayDamage);
    field("StartingElementalType", level.StartingElementalType, Between{0, EElementalTypeCount - 1});
    field("CameraSize", level.CameraSize);
    field("StageLength", level.StageLength);
    field("WallDistance", level.WallDistance);
    field("TimeStep", level.TimeStep);
    field("VerticalRangeMin", level.VerticalRangeMin);
    field("VerticalRangeMax", level.VerticalRangeMax);
    field("ForceLimit", level.ForceLimit);
    field("InAirForceLimit", level.InAirForceLimit);
    field("Hurdles", level.Hurdles);
    // Array order carries meaning: LevelData expects allies by ascending height with the starting
    // bubble first, and nothing here sorts them, so an authored file must already list them that
    // way.
    field("Allies", level.Allies);
}

void JsonFields(RecordOf<MetaData> auto& metaData, auto&& field) {
    field("Levels", metaData.Levels);
    field("Tutorial", metaData.Tutorial);
}

OrderedJson LevelDataJson::ToJsonValue(const LevelData& level) {
    return WriteValue(level);
}

OrderedJson LevelDataJson::ToJsonValue(const MetaData& metaData) {
    return WriteValue(metaData);
}

// The readers carry the record type in their names because C++ cannot overload on the return type
// alone; the writers can share one name, as their arguments differ.
LevelData LevelDataJson::LevelFromJsonValue(const OrderedJson& value, const std::string& path) {
    return ReadRecord<LevelData>(value, path);
}

MetaData LevelDataJson::MetaDataFromJsonValue(const OrderedJson& value, const std::string& path) {
    return ReadRecord<MetaData>(value, path);
}

std::string LevelDataJson::ToJson(const LevelData& level) {
    return ToJsonValue(level).dump(4);
}

LevelData LevelDataJson::FromJson(std::string_view text) {
    return LevelFromJsonValue(JsonObjectReader::Parse(text));
}

std::string LevelDataJson::ToJson(const MetaData& metaData) {
    return ToJsonValue(metaData).dump(4);
}

MetaData LevelDataJson::MetaDataFromJson(std::string_view text) {
    // The path is left empty here, so member names in errors start at the document's root.
    return MetaDataFromJsonValue(JsonObjectReader::Parse(text));
}

} // namespace zem::quellar::model::data
