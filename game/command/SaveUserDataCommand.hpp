#pragma once
#include "game/command/UserDataCommand.hpp"
#include "game/signal/Fwd.hpp"

namespace zem::quellar::command {

// Stores the whole live record under "GameState.json" and saves the store. A failure is logged
// ("Error while Saving User: " + the error's full text and stack) and not retried; the live record
// stays as it is.
class SaveUserDataCommand : public UserDataCommand {
public:
    using UserDataCommand::UserDataCommand;

    void Execute(installer::SaveUserDataSignal& param);
};

} // namespace zem::quellar::command
