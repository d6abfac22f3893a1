#pragma once
#include "game/command/UserDataCommand.hpp"
#include "game/signal/Fwd.hpp"

namespace zem::quellar::command {

// Makes the signal's record the live one (the object itself) and stores it at once; resolves
// OnUserCreated, or rejects it with the error that stopped it.
//
// A stored text that cannot be read as a record is not thrown away: before the new record
// replaces it, it is copied under a key of its own, "GameState.json.unreadable-<UTC time>" (the
// newest five copies are kept), with an error line naming the key, so that a damaged record of
// a player's progress can still be recovered by hand.
class CreateUserDataCommand : public UserDataCommand {
public:
    using UserDataCommand::UserDataCommand;

    void Execute(installer::CreateUserDataSignal& commandParams);

private:
    void KeepUnreadableRecord();
};

} // namespace zem::quellar::command
