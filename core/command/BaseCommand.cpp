/*
 * Supplies the fallback for commands without a signal: it throws until a subclass overrides it.
 */
#include "core/command/BaseCommand.hpp"

#include "engine/base/Error.hpp"

namespace zem::core::command {

void BaseCommand::ExecuteWithoutSignal() {
    throw engine::Error("BaseCommand - Execute() is not implemented.");
}

} // namespace zem::core::command
