/*
 * Builds the message before the base class is constructed, then keeps file and field for callers
 * that want them apart.
 */
#include "content/ContentError.hpp"

#include "engine/base/TypeName.hpp"

#include <fmt/format.h>

namespace zem::quellar::content {

namespace {
std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
    return field.empty() ? fmt::format("{0}: {1}", file, problem) : fmt::format("{0}: {1}: {2}", file, field, problem);
}
} // namespace

// The base is initialised before the members, so Compose reads both strings before they are moved
// from.
ContentError::ContentError(std::string file, std::string field, const std::string& problem)
    : engine::Error(engine::TypeName<ContentError>(), Compose(file, field, problem)),
      _file(std::move(file)),
      _field(std::move(field)) {}

} // namespace zem::quellar::content
