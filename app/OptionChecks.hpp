#pragma once
// The checks of the command line's values, shared by the game's options and the subcommands.
// Each says in words what is wanted ("'1e20' is not a whole number from 0 to ..."), instead of
// CLI11's own range text, which prints the whole double range even for text.
#include "app/CommandLine.hpp"

#include <cstdint>

namespace app {

class OptionChecks {
public:
    // Decimal digits only (a leading '-' where `min` is below 0), within [min, max]: no sign
    // tricks, no exponents, no wrap-around past the type.
    static OptionCheck WholeNumber(std::int64_t min, std::int64_t max);
    static OptionCheck WholeNumberUnsigned(std::uint64_t max);
    // A finite decimal number within [min, max] ("inf" and "nan" are refused).
    static OptionCheck FiniteNumber(double min, double max);
    // A value that is not empty (an empty value would otherwise act as if the option were absent).
    static OptionCheck NotEmpty();
};

} // namespace app
