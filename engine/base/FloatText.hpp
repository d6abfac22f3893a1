#pragma once
// Floating-point numbers as text, the form stored records and messages use: the shortest text
// that reads back as the same value, exactly as std::to_chars(first, last, value) writes it, and
// the reading of a whole text as std::from_chars does (no leading '+' or space; "inf" and "nan"
// accepted; a value that does not fit the type is refused).
//
// Natively these are the standard library's; the browser's libc++ has no floating-point
// to_chars/from_chars, so there ShortestFloat (double-conversion) writes the same text.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string ShortestText(float value);
std::string ShortestText(double value);

// The number the whole of `text` is, or nullopt (not a number, trailing characters, out of range).
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

} // namespace engine
