#include "game/manager/LevelCreatorValuesJson.hpp"

#include "game/model/data/JsonFloat.hpp"
#include "game/model/data/JsonObjectReader.hpp"

#include <string>

namespace zem::quellar::manager {

namespace {

using model::data::DataFormatError;
using model::data::JsonFloat;
using model::data::JsonObjectReader;
using model::data::OrderedJson;

// Every field with its JSON name, in declaration order, so that reading and writing cannot drift.
template <typename Visitor>
void VisitScalars(LevelCreatorValues& v, Visitor&& visit) {
    visit("NumberOfLevels", v.NumberOfLevels);
    visit("CameraSizeStart", v.CameraSizeStart);
    visit("CameraSizeEnd", v.CameraSizeEnd);
    visit("MinVerticalRangeForElementsStart", v.MinVerticalRangeForElementsStart);
    visit("MaxVerticalRangeForElementsStart", v.MaxVerticalRangeForElementsStart);
    visit("MinVerticalRangeForElementsEnd", v.MinVerticalRangeForElementsEnd);
    visit("MaxVerticalRangeForElementsEnd", v.MaxVerticalRangeForElementsEnd);
    visit("ForceLimitStart", v.ForceLimitStart);
    visit("ForceLimitEnd", v.ForceLimitEnd);
    visit("InAirForceLimitStart", v.InAirForceLimitStart);
    visit("InAirForceLimitEnd", v.InAirForceLimitEnd);
    visit("MinHorizontalRadiusForElements", v.MinHorizontalRadiusForElements);
    visit("MaxHorizontalRadiusForElements", v.MaxHorizontalRadiusForElements);
    visit("MinWallsDistance", v.MinWallsDistance);
    visit("MaxWallsDistance", v.MaxWallsDistance);
    visit("MinZoneChangeThresholdStart", v.MinZoneChangeThresholdStart);
    visit("MaxZoneChangeThresholdStart", v.MaxZoneChangeThresholdStart);
    visit("MinZoneChangeThresholdEnd", v.MinZoneChangeThresholdEnd);
    visit("MaxZoneChangeThresholdEnd", v.MaxZoneChangeThresholdEnd);
    visit("MovingBubbleProbabilityStart", v.MovingBubbleProbabilityStart);
    visit("MovingBubbleProbabilityEnd", v.MovingBubbleProbabilityEnd);
    visit("BubbleLifeTimeStart", v.BubbleLifeTimeStart);
    visit("BubbleLifeTimeEnd", v.BubbleLifeTimeEnd);
    visit("DarkTouchDamageStart", v.DarkTouchDamageStart);
    visit("DarkTouchDamageEnd", v.DarkTouchDamageEnd);
    visit("DarkStayDamageStart", v.DarkStayDamageStart);
    visit("DarkStayDamageEnd", v.DarkStayDamageEnd);
    visit("InAirJumpDamageStart", v.InAirJumpDamageStart);
    visit("InAirJumpDamageEnd", v.InAirJumpDamageEnd);
    visit("ElementStayDamageStart", v.ElementStayDamageStart);
    visit("ElementStayDamageEnd", v.ElementStayDamageEnd);
    visit("HudlesBetweenNextStart", v.HudlesBetweenNextStart);
    visit("HudlesBetweenNextEnd", v.HudlesBetweenNextEnd);
    // ProbabilityPairs stands here in the field order; it is handled apart (a list).
    visit("ProbabilityPairs", v.ProbabilityPairs);
    visit("DarkSpeedStart", v.DarkSpeedStart);
    visit("DarkSpeedEnd", v.DarkSpeedEnd);
    visit("StageLengthStart", v.StageLengthStart);
    visit("StageLengthEnd", v.StageLengthEnd);
    visit("MinTimeStep", v.MinTimeStep);
    visit("MaxTimeStep", v.MaxTimeStep);
}

constexpr const char* kAuthoredOnly[] = {"NumberOfLevels", "ProbabilityPairs", "DarkSpeedStart", "DarkSpeedEnd",
                                         "StageLengthStart", "StageLengthEnd", "MaxTimeStep"};

void CheckChance(const OrderedJson& pair, const std::string& path, const char* name, float chance) {
    if (!(chance >= 0.0f && chance <= 1.0f)) {
        throw DataFormatError(path + "." + name, "chance " + pair[name].dump() + " is outside 0 to 1");
    }
}

} // namespace

OrderedJson LevelCreatorValuesJson::ToJsonValue(const LevelCreatorValues& values) {
    OrderedJson json = OrderedJson::object();
    LevelCreatorValues copy = values;
    VisitScalars(copy, [&json](const char* name, auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, float>) {
            json[name] = JsonFloat(field);
        } else if constexpr (std::is_same_v<Field, int32_t>) {
            json[name] = field;
        } else {
            OrderedJson pairs = OrderedJson::array();
            for (const auto& pair : field) {
                OrderedJson entry = OrderedJson::object();
                entry["StartProbality"] = JsonFloat(pair.StartProbality);
                entry["EndProbality"] = JsonFloat(pair.EndProbality);
                pairs.push_back(std::move(entry));
            }
            json[name] = std::move(pairs);
        }
    });
    return json;
}

LevelCreatorValues LevelCreatorValuesJson::FromJsonValue(const OrderedJson& value, const std::string& path) {
    const JsonObjectReader reader(value, path);
    for (const char* name : kAuthoredOnly) reader.Require(name);

    LevelCreatorValues values;
    VisitScalars(values, [&reader](const char* name, auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, float> || std::is_same_v<Field, int32_t>) {
            reader.Read(name, field);
        } else {
            reader.ReadArray(name, [&field](const OrderedJson& element, const std::string& elementPath) {
                const JsonObjectReader pairReader(element, elementPath);
                LevelCreatorValues::ProbabilityPair pair;
                pairReader.Read("StartProbality", pair.StartProbality);
                pairReader.Read("EndProbality", pair.EndProbality);
                CheckChance(element, elementPath, "StartProbality", pair.StartProbality);
                CheckChance(element, elementPath, "EndProbality", pair.EndProbality);
                field.push_back(pair);
            });
        }
    });
    if (values.NumberOfLevels < 1) {
        throw DataFormatError(reader.FieldPath("NumberOfLevels"),
                              "must be at least 1, is " + std::to_string(values.NumberOfLevels));
    }
    return values;
}

std::string LevelCreatorValuesJson::ToJson(const LevelCreatorValues& values) { return ToJsonValue(values).dump(4); }

LevelCreatorValues LevelCreatorValuesJson::FromJson(std::string_view text) {
    return FromJsonValue(JsonObjectReader::Parse(text));
}

} // namespace zem::quellar::manager
