/*
 * Builds the error text from a field path and a problem, leaving out the path when the problem
 * concerns the whole document.
 */
#include "game/model/data/DataFormatError.hpp"

#include "engine/base/TypeName.hpp"

#include <fmt/format.h>

namespace zem::quellar::model::data {

namespace {
std::string Compose(const std::string& field, const std::string& problem) {
    return field.empty() ? problem : fmt::format("{0}: {1}", field, problem);
}
} // namespace

// The base class is initialised before the members, so Compose reads field before it is moved into
// _field.
DataFormatError::DataFormatError(std::string field, const std::string& problem)
    : engine::Error(engine::TypeName<DataFormatError>(), Compose(field, problem)),
      _field(std::move(field)),
      _problem(problem) {}

} // namespace zem::quellar::model::data
