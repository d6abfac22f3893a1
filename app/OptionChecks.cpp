/*
 * Builds the checks that the command line runs on option values. Each one pairs a function with a
 * short text naming the accepted kind and range; the function returns an empty string for a good
 * value and a sentence saying what was wanted for a bad one. The limits are captured by value, so
 * a check stays usable after the call that made it has returned.
 */
#include "app/OptionChecks.hpp"

#include "engine/base/FloatText.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace app {

namespace {

// Succeeds only when the digits reach the end of the text: "12x" stops at the x and "1e20" at the
// e, so `ptr` falls short of `end`. A number too large for T comes back as an error instead of
// wrapping.
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '-' && !std::is_signed_v<T>) return false;
    const auto [ptr, error] = std::from_chars(begin, end, value, 10);
    return error == std::errc() && ptr == end;
}

std::string Shortest(double value) {
    return engine::ShortestText(value);
}

} // namespace

OptionCheck OptionChecks::WholeNumber(std::int64_t min, std::int64_t max) {
    return OptionCheck{[min, max](const std::string& text) -> std::string {
                           std::int64_t value = 0;
                           if (ParseWhole(text, value) && value >= min && value <= max) return {};
                           return "'" + text + "' is not a whole number from " + std::to_string(min) + " to " +
                                  std::to_string(max);
                       },
                       "INT in [" + std::to_string(min) + " - " + std::to_string(max) + "]"};
}

OptionCheck OptionChecks::WholeNumberUnsigned(std::uint64_t max) {
    return OptionCheck{[max](const std::string& text) -> std::string {
                           std::uint64_t value = 0;
                           if (ParseWhole(text, value) && value <= max) return {};
                           return "'" + text + "' is not a whole number from 0 to " + std::to_string(max);
                       },
                       "UINT in [0 - " + std::to_string(max) + "]"};
}

OptionCheck OptionChecks::FiniteNumber(double min, double max) {
    return OptionCheck{[min, max](const std::string& text) -> std::string {
                           const std::optional<double> value = engine::ParseDouble(text);
                           // NaN would fail both comparisons anyway; the finite test matters for
                           // infinity when a limit is itself infinite.
                           if (value && std::isfinite(*value) && *value >= min && *value <= max) return {};
                           return "'" + text + "' is not a number from " + Shortest(min) + " to " + Shortest(max);
                       },
                       "NUMBER in [" + Shortest(min) + " - " + Shortest(max) + "]"};
}

OptionCheck OptionChecks::NotEmpty() {
    return OptionCheck{
        [](const std::string& text) -> std::string { return text.empty() ? "the value is empty" : std::string(); },
        "TEXT"};
}

} // namespace app
