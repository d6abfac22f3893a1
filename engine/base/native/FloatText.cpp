/*
 * Converts floating-point numbers to and from text with the standard to_chars and from_chars,
 * which ignore the locale, through one template for each direction.
 */
#include "engine/base/FloatText.hpp"

#include <charconv>
#include <system_error>

namespace engine {

namespace {
template <typename T>
std::string Write(T value) {
    char buffer[64];
    // Without a precision argument this gives the shortest digits that read back as the same
    // value.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

template <typename T>
std::optional<T> Read(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "1.5x" stops at the x and yields nothing.
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}
} // namespace

std::string ShortestText(float value) {
    return Write(value);
}
std::string ShortestText(double value) {
    return Write(value);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Read<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Read<double>(text);
}

} // namespace engine
