// Remote configuration ("remote_config.json" of the local analytics service): an object of keys
// and values, each value taken as its text (strings as they are, true/false, numbers as written)
// and then read by the game as a number where it wants one. Whatever number is accepted reads back
// the same from its shortest text.
#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/base/Json.hpp"
#include "game/manager/AnalyticsManager.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using zem::quellar::manager::AnalyticsManager;
namespace fuzz = zem::quellar::fuzz;

namespace {

void CheckNumberText(const std::string& text) {
    if (const auto value = AnalyticsManager::ParseFloat(text)) {
        if (!std::isfinite(*value)) fuzz::Broken("a non-finite number was accepted", text);
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, *value);
        const std::string shortest(buffer, written.ptr);
        const auto again = AnalyticsManager::ParseFloat(shortest);
        if (!again || *again != *value) fuzz::Broken("a number does not read back from its text", text);
    }
    if (const auto value = AnalyticsManager::ParseInt(text)) {
        const auto again = AnalyticsManager::ParseInt(std::to_string(*value));
        if (!again || *again != *value) fuzz::Broken("an integer does not read back from its text", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckNumberText(text); // a value as it stands
    nlohmann::json root;
    try {
        root = engine::ParseJson(text); // as the service reads remote_config.json: depth-bounded
    } catch (const engine::Error&) {
        return 0;
    }
    if (!root.is_object()) return 0;
    for (const auto& [key, value] : root.items()) {
        if (value.is_string())
            CheckNumberText(value.get<std::string>());
        else if (value.is_boolean())
            CheckNumberText(value.get<bool>() ? "true" : "false");
        else if (value.is_number())
            CheckNumberText(value.dump());
    }
    return 0;
}
