/*
 * Converts the level generator's tuning values to and from JSON and refuses values outside fixed
 * bounds. Both directions run through VisitScalars, which hands each field with its name to a
 * visitor; the visitor picks its handling at compile time from the field's type: float, int32_t or
 * the list of probability pairs. Reading first demands the required names, then fills a fresh
 * LevelCreatorValues, checks each pair's chances as it goes and ends with Validate, so a caller
 * gets a checked object or an exception. Writing applies no bounds, so out-of-range values can be
 * written but are refused when read back.
 */
#include "game/manager/LevelCreatorValuesJson.hpp"

#include "game/manager/LevelCreator.hpp"
#include "game/model/data/JsonFloat.hpp"
#include "game/model/data/JsonObjectReader.hpp"

#include <charconv>
#include <string>
#include <type_traits>

namespace zem::quellar::manager {

namespace {

using model::data::DataFormatError;
using model::data::JsonFloat;
using model::data::JsonObjectReader;
using model::data::OrderedJson;

// Every field with its JSON name, in declaration order, so that reading and writing cannot drift.
template <typename Visitor>
void VisitScalars(LevelCreatorValues& v, Visitor&& visit) {
    // A new field needs a line here to be both written and read; a bound in Validate or an entry
    // in kAuthoredOnly has to be added separately. The order of these calls is also the order in
    // which ToJsonValue inserts the keys.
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

// FromJsonValue passes these names to Require before it reads any field. They are plain strings
// that nothing ties to VisitScalars at compile time, so a renamed field must be changed in both
// places.
constexpr const char* kAuthoredOnly[] = {"NumberOfLevels", "ProbabilityPairs", "DarkSpeedStart", "DarkSpeedEnd",
                                         "StageLengthStart", "StageLengthEnd", "MaxTimeStep"};

void CheckChance(const OrderedJson& pair, const std::string& path, const char* name, float chance) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // Both ends pass: 0 and 1 are valid, while 1.5 throws with "chance 1.5 is outside 0 to 1".
    if (!(chance >= 0.0f && chance <= 1.0f)) {
        throw DataFormatError(path + "." + name, "chance " + pair[name].dump() + " is outside 0 to 1");
    }
}

// Throws naming the field and the bound it breaks.
template <typename T>
void RequireBetween(const JsonObjectReader& reader, const char* name, T value, T low, T high) {
    // Both bounds are inclusive. T is deduced from value, low and high together, so the literals
    // must have the field's own type: 1.0f for a float field, 1 for an int32_t one.
    if (value >= low && value <= high) return;
    const auto text = [](T number) {
        if constexpr (std::is_same_v<T, float>) {
            char buffer[32];
            // to_chars gives the shortest text that reads back as the same float, without regard
            // to the locale: 0.05f becomes "0.05", where to_string would give "0.050000". It
            // writes no terminating zero, so the string is built from the start and end pointers.
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
            return std::string(buffer, written.ptr);
        } else {
            return std::to_string(number);
        }
    };
    // For example, NumberOfLevels = 0 gives "0 is too small: it must be at least 1" under that
    // field's path.
    throw DataFormatError(reader.FieldPath(name), value < low ? text(value) + " is too small: it must be at least " + text(low)
                                                              : text(value) + " is too large: it must be at most " + text(high));
}

// The tuning the generator and the game can work with. Interpolated values still run past the
// end values for levels past NumberOfLevels; the generator bounds those itself.
void Validate(const LevelCreatorValues& v, const JsonObjectReader& reader) {
    // The stage limit is an integer in LevelCreator; the float copy serves the float fields, while
    // the zone thresholds below use the integer itself.
    constexpr auto MaxStage = static_cast<float>(LevelCreator::MaxStageLength);
    RequireBetween(reader, "NumberOfLevels", v.NumberOfLevels, 1, 1000000);
    RequireBetween(reader, "StageLengthStart", v.StageLengthStart, 1.0f, MaxStage);
    RequireBetween(reader, "StageLengthEnd", v.StageLengthEnd, 1.0f, MaxStage);
    // Gaps below 1 never raise the height; gaps as long as the stage leave the level empty.
    RequireBetween(reader, "MinVerticalRangeForElementsStart", v.MinVerticalRangeForElementsStart, 1.0f, MaxStage);
    RequireBetween(reader, "MaxVerticalRangeForElementsStart", v.MaxVerticalRangeForElementsStart, 1.0f, MaxStage);
    RequireBetween(reader, "MinVerticalRangeForElementsEnd", v.MinVerticalRangeForElementsEnd, 1.0f, MaxStage);
    RequireBetween(reader, "MaxVerticalRangeForElementsEnd", v.MaxVerticalRangeForElementsEnd, 1.0f, MaxStage);
    // Unlike the vertical ranges, a threshold may be 0. Each field is checked by itself and not
    // against its partner, so a Start value above its End value passes.
    RequireBetween(reader, "MinZoneChangeThresholdStart", v.MinZoneChangeThresholdStart, 0, LevelCreator::MaxStageLength);
    RequireBetween(reader, "MaxZoneChangeThresholdStart", v.MaxZoneChangeThresholdStart, 0, LevelCreator::MaxStageLength);
    RequireBetween(reader, "MinZoneChangeThresholdEnd", v.MinZoneChangeThresholdEnd, 0, LevelCreator::MaxStageLength);
    RequireBetween(reader, "MaxZoneChangeThresholdEnd", v.MaxZoneChangeThresholdEnd, 0, LevelCreator::MaxStageLength);
    // Each attempt of a gap costs a draw; more than a gap can hold is pointless.
    constexpr int32_t MaxAttempts = 64;
    RequireBetween(reader, "HudlesBetweenNextStart", v.HudlesBetweenNextStart, 0, MaxAttempts);
    RequireBetween(reader, "HudlesBetweenNextEnd", v.HudlesBetweenNextEnd, 0, MaxAttempts);
    // An empty list passes. The limit applies to the number of pairs; their chances were already
    // checked while the list was read.
    RequireBetween(reader, "ProbabilityPairs", static_cast<int32_t>(v.ProbabilityPairs.size()), 0, MaxAttempts);
    // The time scale of a level: a stopped or reversed clock cannot be played.
    RequireBetween(reader, "MinTimeStep", v.MinTimeStep, 0.05f, 10.0f);
    RequireBetween(reader, "MaxTimeStep", v.MaxTimeStep, 0.05f, 10.0f);
    RequireBetween(reader, "CameraSizeStart", v.CameraSizeStart, 0.5f, 10000.0f);
    RequireBetween(reader, "CameraSizeEnd", v.CameraSizeEnd, 0.5f, 10000.0f);
}

} // namespace

OrderedJson LevelCreatorValuesJson::ToJsonValue(const LevelCreatorValues& values) {
    OrderedJson json = OrderedJson::object();
    // VisitScalars takes a mutable reference because the reader fills fields through it, so
    // writing visits a copy and leaves the caller's values alone.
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
                // This spelling is part of the stored format and must stay the same as in
                // FromJsonValue, or written files would no longer read back.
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
        // The branch must be chosen at compile time: the other one calls push_back, which would
        // not compile for a float or an integer field.
        if constexpr (std::is_same_v<Field, float> || std::is_same_v<Field, int32_t>) {
            reader.Read(name, field);
        } else {
            reader.ReadArray(name, [&field](const OrderedJson& element, const std::string& elementPath) {
                const JsonObjectReader pairReader(element, elementPath);
                LevelCreatorValues::ProbabilityPair pair;
                pairReader.Read("StartProbality", pair.StartProbality);
                pairReader.Read("EndProbality", pair.EndProbality);
                // Runs before the pair is added and uses the element's own path, so the error
                // points at the exact entry of the list.
                CheckChance(element, elementPath, "StartProbality", pair.StartProbality);
                CheckChance(element, elementPath, "EndProbality", pair.EndProbality);
                field.push_back(pair);
            });
        }
    });
    // Must come after the visit, since it looks at the finished fields, including those the JSON
    // may not have set.
    Validate(values, reader);
    return values;
}

std::string LevelCreatorValuesJson::ToJson(const LevelCreatorValues& values) { return ToJsonValue(values).dump(4); }

// The parsed value goes through FromJsonValue, so text input meets the same required names and
// bounds as a JSON value.
LevelCreatorValues LevelCreatorValuesJson::FromJson(std::string_view text) {
    return FromJsonValue(JsonObjectReader::Parse(text));
}

} // namespace zem::quellar::manager
