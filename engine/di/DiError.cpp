#include "engine/di/DiError.hpp"

#include "engine/base/TypeName.hpp"

namespace engine::di {

DiError::DiError(std::string message) : engine::Error(engine::TypeName<DiError>(), std::move(message)) {}

} // namespace engine::di
