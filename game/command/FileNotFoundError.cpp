/*
 * Gives the base error this class's own type name along with the message.
 */
#include "game/command/FileNotFoundError.hpp"

#include "engine/base/TypeName.hpp"

namespace zem::quellar::command {

FileNotFoundError::FileNotFoundError(std::string message)
    : engine::Error(engine::TypeName<FileNotFoundError>(), std::move(message)) {}

} // namespace zem::quellar::command
