/*
 * Gives the error base DiError's own type name and keeps an optional cause beside the message.
 */
#include "engine/di/DiError.hpp"

#include "engine/base/TypeName.hpp"
#include "engine/di/Factory.hpp"

#include <fmt/format.h>

namespace engine::di {

DiError::DiError(std::string message) : engine::Error(engine::TypeName<DiError>(), std::move(message)) {}

DiError::DiError(std::string message, ErrorPtr innerError)
    : engine::Error(engine::TypeName<DiError>(), std::move(message)),
      _innerError(std::move(innerError)) {}

namespace detail {

// Factory::Create passes typeid(*this), so the message names the derived factory class, not the
// template.
void ThrowFactoryWithoutProvider(const std::type_info& factory) {
    throw DiError(fmt::format("Factory '{0}' has no provider to create with", engine::TypeName(factory)));
}

} // namespace detail

} // namespace engine::di
