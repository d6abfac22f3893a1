/*
 * Forwards each conversion between numbers and text to ShortestFloat, with separate read functions
 * for float and double because the return type cannot select one.
 */
#include "engine/base/FloatText.hpp"

#include "engine/base/ShortestFloat.hpp"

namespace engine {

std::string ShortestText(float value) {
    return ShortestFloat::Write(value);
}
std::string ShortestText(double value) {
    return ShortestFloat::Write(value);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ShortestFloat::ReadFloat(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ShortestFloat::ReadDouble(text);
}

} // namespace engine
