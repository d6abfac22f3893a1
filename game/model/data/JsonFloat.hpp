#pragma once
#include "engine/base/FloatText.hpp"

namespace zem::quellar::model::data {

// The double that a JSON writer should print for `value`: the shortest decimal that reads back as
// the same float, so 0.8f is written 0.8 rather than 0.800000011920929.
inline double JsonFloat(float value) {
    return engine::ParseDouble(engine::ShortestText(value)).value_or(static_cast<double>(value));
}

} // namespace zem::quellar::model::data
