#include "engine/base/Json.hpp"

#include "engine/base/JsonDepth.hpp"
#include "engine/base/TypeName.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

JsonParseError::JsonParseError(std::string message) : Error(engine::TypeName<JsonParseError>(), std::move(message)) {}

std::string ToJsonCompact(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ToJsonIndented(const nlohmann::json& value) {
    return value.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json ParseJson(std::string_view text) {
    if (const auto tooDeep = JsonDepthProblem(text)) throw JsonParseError(fmt::format("Invalid JSON: {0}", *tooDeep));
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) { // a syntax error, or a number too large (1e400)
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 9:
        // syntax error while parsing ..."; keep the part after the bracketed id.
        std::string detail = error.what();
        if (const auto close = detail.find("] "); close != std::string::npos) detail.erase(0, close + 2);
        throw JsonParseError(fmt::format("Invalid JSON: {0}", detail));
    }
}

} // namespace engine
