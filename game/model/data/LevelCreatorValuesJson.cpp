/*
 * Turns the level generator's tuning into JSON and back. The JsonFields templates list the members
 * of each record, and both directions go through them: WriteValue for output, ReadFields for
 * input. Reading fills a default-built record first and then passes it to Validate, so the range
 * checks see defaults and authored values alike. Writing runs no such checks. The text functions
 * only add parsing or printing around the value functions.
 */
#include "game/model/data/LevelCreatorValuesJson.hpp"

#include "engine/base/FloatText.hpp"
#include "game/model/data/JsonFields.hpp"

#include <fmt/format.h>

#include <charconv>
#include <string>
#include <type_traits>

namespace zem::quellar::manager {

namespace {

using model::data::DataFormatError;
using model::data::JsonObjectReader;
using model::data::OrderedJson;

// A hurdle chance lies in 0 to 1; checked once both chances of the pair are read.
struct Chance {
    void operator()(const JsonObjectReader& pair, const char* name, float chance) const {
        // Both ends are allowed. The test is negated so that NaN, which fails every comparison, is
        // refused too. The message quotes the JSON member itself rather than the float made from
        // it.
        if (!(chance >= 0.0f && chance <= 1.0f)) {
            throw DataFormatError(pair.FieldPath(name),
                                  fmt::format("chance {0} is outside 0 to 1", pair.Require(name).dump()));
        }
    }
};

// Throws naming the field and the bound it breaks.
template <typename T>
void RequireBetween(const JsonObjectReader& reader, const char* name, T value, T low, T high) {
    // T is deduced from the value and both bounds together, so all three must have the same type;
    // callers therefore write 1.0f for floats and cast sizes to int32_t. Both bounds are
    // inclusive, and NaN does not pass.
    if (value >= low && value <= high) return;
    const auto text = [](T number) {
        if constexpr (std::is_same_v<T, float>) {
            // std::to_string would print a float with six decimals, 0.05 as 0.050000.
            return engine::ShortestText(number);
        } else {
            return std::to_string(number);
        }
    };
    // NumberOfLevels 0, for example, is reported as "0 is too small: it must be at least 1".
    throw DataFormatError(reader.FieldPath(name),
                          value < low
                              ? fmt::format("{0} is too small: it must be at least {1}", text(value), text(low))
                              : fmt::format("{0} is too large: it must be at most {1}", text(value), text(high)));
}

// The tuning the generator and the game can work with. Interpolated values still run past the
// end values for levels past NumberOfLevels; the generator bounds those itself.
void Validate(const LevelCreatorValues& v, const JsonObjectReader& reader) {
    // The float checks need a float bound; 250000 is below 2^24, so the conversion is exact.
    constexpr auto MaxStage = static_cast<float>(LevelCreatorValues::MaxStageLength);
    // The first broken bound throws, so a record with several bad values reports one at a time.
    // The lower bound is the one operator[] demands before it divides. The upper one stays below
    // 2^24, so the level count converts to float without rounding.
    RequireBetween(reader, "NumberOfLevels", v.NumberOfLevels, 1, 1000000);
    RequireBetween(reader, "StageLengthStart", v.StageLengthStart, 1.0f, MaxStage);
    RequireBetween(reader, "StageLengthEnd", v.StageLengthEnd, 1.0f, MaxStage);
    // Gaps below 1 never raise the height; gaps as long as the stage leave the level empty.
    RequireBetween(reader, "MinVerticalRangeForElementsStart", v.MinVerticalRangeForElementsStart, 1.0f, MaxStage);
    RequireBetween(reader, "MaxVerticalRangeForElementsStart", v.MaxVerticalRangeForElementsStart, 1.0f, MaxStage);
    RequireBetween(reader, "MinVerticalRangeForElementsEnd", v.MinVerticalRangeForElementsEnd, 1.0f, MaxStage);
    RequireBetween(reader, "MaxVerticalRangeForElementsEnd", v.MaxVerticalRangeForElementsEnd, 1.0f, MaxStage);
    // Start and end are checked separately, and a range may fall: the default lower zone bound
    // goes from 200 to 50. With both ends in 0 to 250000, the integer subtraction in ZoneBound
    // cannot overflow.
    RequireBetween(reader, "MinZoneChangeThresholdStart", v.MinZoneChangeThresholdStart, 0,
                   LevelCreatorValues::MaxStageLength);
    RequireBetween(reader, "MaxZoneChangeThresholdStart", v.MaxZoneChangeThresholdStart, 0,
                   LevelCreatorValues::MaxStageLength);
    RequireBetween(reader, "MinZoneChangeThresholdEnd", v.MinZoneChangeThresholdEnd, 0,
                   LevelCreatorValues::MaxStageLength);
    RequireBetween(reader, "MaxZoneChangeThresholdEnd", v.MaxZoneChangeThresholdEnd, 0,
                   LevelCreatorValues::MaxStageLength);
    // Each attempt of a gap costs a draw; more than a gap can hold is pointless.
    constexpr int32_t MaxAttempts = 64;
    // 0 is allowed and gives a gap no hurdle attempts.
    RequireBetween(reader, "HudlesBetweenNextStart", v.HudlesBetweenNextStart, 0, MaxAttempts);
    RequireBetween(reader, "HudlesBetweenNextEnd", v.HudlesBetweenNextEnd, 0, MaxAttempts);
    // The number of pairs need not match the attempt counts, because GetHurdlesProbabilities stops
    // at whichever runs out first: 4 attempts with 2 pairs give 2 chances.
    RequireBetween(reader, "ProbabilityPairs", static_cast<int32_t>(v.ProbabilityPairs.size()), 0, MaxAttempts);
    // The time scale of a level: a stopped or reversed clock cannot be played.
    RequireBetween(reader, "MinTimeStep", v.MinTimeStep, 0.05f, 10.0f);
    RequireBetween(reader, "MaxTimeStep", v.MaxTimeStep, 0.05f, 10.0f);
    // The camera size also sets the gap limit past the last level. At the smallest size, 0.5, that
    // limit is 2 * 0.5 = 1, equal to the smallest gap allowed above.
    RequireBetween(reader, "CameraSizeStart", v.CameraSizeStart, 0.5f, 10000.0f);
    RequireBetween(reader, "CameraSizeEnd", v.CameraSizeEnd, 0.5f, 10000.0f);
}

} // namespace

// The strings are the member names in the file and must keep this exact spelling. Unknown members
// are ignored, so a differently spelled one would leave its chance at the default 0 without an
// error.
void JsonFields(model::data::RecordOf<LevelCreatorValues::ProbabilityPair> auto& pair, auto&& field) {
    field("StartProbality", pair.StartProbality, Chance{});
    field("EndProbality", pair.EndProbality, Chance{});
}

// The values only the authored record gives are Required.
void JsonFields(model::data::RecordOf<LevelCreatorValues> auto& v, auto&& field) {
    using model::data::Required;
    // The order of these calls is the member order of the written JSON. A new tuning field needs a
    // line here, or it is neither saved nor loaded.
    field("NumberOfLevels", v.NumberOfLevels, Required{});
    field("CameraSizeStart", v.CameraSizeStart);
    field("CameraSizeEnd", v.CameraSizeEnd);
    // With 100 levels, index 50 gets a smallest gap of 4 + 34 / 100 * 50 = 21 and a largest of 8 +
    // 30 / 100 * 50 = 23.
    field("MinVerticalRangeForElementsStart", v.MinVerticalRangeForElementsStart);
    field("MaxVerticalRangeForElementsStart", v.MaxVerticalRangeForElementsStart);
    field("MinVerticalRangeForElementsEnd", v.MinVerticalRangeForElementsEnd);
    field("MaxVerticalRangeForElementsEnd", v.MaxVerticalRangeForElementsEnd);
    field("ForceLimitStart", v.ForceLimitStart);
    field("ForceLimitEnd", v.ForceLimitEnd);
    field("InAirForceLimitStart", v.InAirForceLimitStart);
    field("InAirForceLimitEnd", v.InAirForceLimitEnd);
    field("MinHorizontalRadiusForElements", v.MinHorizontalRadiusForElements);
    field("MaxHorizontalRadiusForElements", v.MaxHorizontalRadiusForElements);
    field("MinWallsDistance", v.MinWallsDistance);
    field("MaxWallsDistance", v.MaxWallsDistance);
    field("MinZoneChangeThresholdStart", v.MinZoneChangeThresholdStart);
    field("MaxZoneChangeThresholdStart", v.MaxZoneChangeThresholdStart);
    field("MinZoneChangeThresholdEnd", v.MinZoneChangeThresholdEnd);
    field("MaxZoneChangeThresholdEnd", v.MaxZoneChangeThresholdEnd);
    field("MovingBubbleProbabilityStart", v.MovingBubbleProbabilityStart);
    field("MovingBubbleProbabilityEnd", v.MovingBubbleProbabilityEnd);
    field("BubbleLifeTimeStart", v.BubbleLifeTimeStart);
    field("BubbleLifeTimeEnd", v.BubbleLifeTimeEnd);
    field("DarkTouchDamageStart", v.DarkTouchDamageStart);
    field("DarkTouchDamageEnd", v.DarkTouchDamageEnd);
    field("DarkStayDamageStart", v.DarkStayDamageStart);
    field("DarkStayDamageEnd", v.DarkStayDamageEnd);
    field("InAirJumpDamageStart", v.InAirJumpDamageStart);
    field("InAirJumpDamageEnd", v.InAirJumpDamageEnd);
    field("ElementStayDamageStart", v.ElementStayDamageStart);
    field("ElementStayDamageEnd", v.ElementStayDamageEnd);
    // With 1 and 4 attempts over 100 levels, index 50 gets 50 * 3 / 100 + 1 = 2.5, truncated to 2,
    // so it uses the first two entries of ProbabilityPairs.
    field("HudlesBetweenNextStart", v.HudlesBetweenNextStart);
    field("HudlesBetweenNextEnd", v.HudlesBetweenNextEnd);
    field("ProbabilityPairs", v.ProbabilityPairs, Required{});
    field("DarkSpeedStart", v.DarkSpeedStart, Required{});
    field("DarkSpeedEnd", v.DarkSpeedEnd, Required{});
    field("StageLengthStart", v.StageLengthStart, Required{});
    field("StageLengthEnd", v.StageLengthEnd, Required{});
    // Min and Max mean the first level and level NumberOfLevels, not smaller and larger, so
    // MaxTimeStep may be the lower of the two.
    field("MinTimeStep", v.MinTimeStep);
    field("MaxTimeStep", v.MaxTimeStep, Required{});
}

OrderedJson LevelCreatorValuesJson::ToJsonValue(const LevelCreatorValues& values) {
    return model::data::WriteValue(values);
}

// The path goes to the reader, which names the failing member in errors.
LevelCreatorValues LevelCreatorValuesJson::FromJsonValue(const OrderedJson& value, const std::string& path) {
    const JsonObjectReader reader(value, path);
    LevelCreatorValues values;
    model::data::ReadFields(reader, values);
    // Must follow ReadFields, since it checks the finished record. If it throws, the caller gets
    // no half-read tuning.
    Validate(values, reader);
    return values;
}

std::string LevelCreatorValuesJson::ToJson(const LevelCreatorValues& values) {
    return ToJsonValue(values).dump(4);
}

LevelCreatorValues LevelCreatorValuesJson::FromJson(std::string_view text) {
    return FromJsonValue(JsonObjectReader::Parse(text));
}

} // namespace zem::quellar::manager
