#pragma once
#include <charconv>

namespace zem::quellar::model::data {

// The double that a JSON writer should print for `value`: the shortest decimal that reads back as
// the same float, so 0.8f is written 0.8 rather than 0.800000011920929.
inline double JsonFloat(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, result);
    return result;
}

} // namespace zem::quellar::model::data
