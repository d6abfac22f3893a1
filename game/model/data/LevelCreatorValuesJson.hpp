#pragma once
#include "game/model/data/LevelCreatorValues.hpp"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace zem::quellar::manager {

// JSON form of the generator's tuning: members named as the fields, in field order;
// ProbabilityPairs as [{"StartProbality": .., "EndProbality": ..}, ...]. Reading takes members by
// name and keeps the constructor default for a missing one, except for the values that only the
// authored record gives (NumberOfLevels, ProbabilityPairs, DarkSpeedStart/End,
// StageLengthStart/End, MaxTimeStep), which must be present. Members starting with "_" are
// documentation and ignored, as is any other unknown member. Errors are DataFormatError naming
// the member: wrong types, NumberOfLevels below 1, chances outside [0, 1].
class LevelCreatorValuesJson {
public:
    static std::string ToJson(const LevelCreatorValues& values);
    static LevelCreatorValues FromJson(std::string_view text);

    static nlohmann::ordered_json ToJsonValue(const LevelCreatorValues& values);
    static LevelCreatorValues FromJsonValue(const nlohmann::ordered_json& value, const std::string& path = "");
};

} // namespace zem::quellar::manager
