#pragma once
#include "game/command/UserDataCommand.hpp"
#include "game/signal/Fwd.hpp"

namespace zem::quellar::command {

// Reads the stored record ("GameState.json") into RemoteDataModel. No stored value rejects with
// FileNotFoundError "GameState doesn't exist."; a text that cannot be read rejects with the
// reader's error. A record that lacks members loads with their defaults, and its text is kept
// aside under UserDataStore::IncompletePrefix with an error line, and the record is saved whole at
// once; nothing else is logged here: the
// boot decides what follows.
class LoadUserDataCommand : public UserDataCommand {
public:
    using UserDataCommand::UserDataCommand;

    void Execute(installer::LoadUserDataSignal& loadParam);
};

} // namespace zem::quellar::command
