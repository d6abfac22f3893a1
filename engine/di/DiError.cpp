#include "engine/di/DiError.hpp"

#include "engine/base/TypeName.hpp"
#include "engine/di/Factory.hpp"

namespace engine::di {

DiError::DiError(std::string message) : engine::Error(engine::TypeName<DiError>(), std::move(message)) {}

DiError::DiError(std::string message, ErrorPtr innerError)
    : engine::Error(engine::TypeName<DiError>(), std::move(message)), _innerError(std::move(innerError)) {}

namespace detail {

void ThrowFactoryWithoutProvider(const std::type_info& factory) {
    throw DiError("Factory '" + engine::TypeName(factory) + "' has no provider to create with");
}

} // namespace detail

} // namespace engine::di
