#pragma once
// JSON through nlohmann/json: compact and indented writing, and parsing with a clear error.
#include "engine/base/Error.hpp"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

// Thrown by ParseJson; the message names the position and the problem.
class JsonParseError : public Error {
public:
    explicit JsonParseError(std::string message);
};

// One line, no spaces. Invalid UTF-8 in strings is written as U+FFFD rather than failing.
std::string ToJsonCompact(const nlohmann::json& value);
// Four-space indentation, one member per line.
std::string ToJsonIndented(const nlohmann::json& value);
// Throws JsonParseError, e.g. "Invalid JSON at line 1, column 9: unexpected end of input", also for
// a text nesting deeper than MaxJsonDepth (JsonDepth.hpp).
nlohmann::json ParseJson(std::string_view text);

} // namespace engine
