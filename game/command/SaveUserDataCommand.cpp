/*
 * Writes the live player record through UserDataStore and turns a failure into a log line.
 */
#include "game/command/SaveUserDataCommand.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "game/command/UserDataStore.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/SaveUserDataSignal.hpp"

namespace zem::quellar::command {

void SaveUserDataCommand::Execute(installer::SaveUserDataSignal& /*param*/) {
    try {
        if (!_remoteDataModel.UserData) throw engine::Error("There is no live player record to save");
        // Write sets the status problem before it throws, so a refused save shows in both the
        // status and the log.
        UserDataStore::Write(_store, *_remoteDataModel.UserData, _status);
    } catch (...) {
        const engine::ErrorPtr error = engine::MakeError(std::current_exception());
        engine::Log::Error("Error while Saving User: {0}{1}", error->FullText(), error->StackTrace());
    }
}

} // namespace zem::quellar::command
