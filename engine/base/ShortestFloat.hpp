#pragma once
// std::to_chars' shortest form and std::from_chars' reading of floats, built on double-conversion
// for the standard libraries that lack them (the browser's libc++). Built everywhere, so that a
// native test holds it to the standard library's text over many values.
//
// Write: the fewest significant digits that read back as the same value, laid out fixed or
// scientific, whichever is shorter (fixed on a tie), as printf would print them: "0.001",
// "1e-04", "1.5e+20", "123456790528" (a fixed integer is the value's exact digits), "-0", "inf",
// "-nan".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ShortestFloat {
public:
    static std::string Write(float value);
    static std::string Write(double value);
    // The whole text, or nullopt; out of range (overflow, or a non-zero number that rounds to
    // zero) is nullopt, as from_chars' result_out_of_range.
    static std::optional<float> ReadFloat(std::string_view text);
    static std::optional<double> ReadDouble(std::string_view text);
};

} // namespace engine
