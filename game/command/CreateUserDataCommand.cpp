/*
 * Makes the signal's record the live one and then writes it to the store, first setting aside a
 * stored text that does not parse. The live record is set before the write, so a failed write
 * still leaves it in RemoteDataModel while the promise is rejected.
 */
#include "game/command/CreateUserDataCommand.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "game/command/UserDataStore.hpp"
#include "game/common/Constants.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/CreateUserDataSignal.hpp"

namespace zem::quellar::command {

void CreateUserDataCommand::KeepUnreadableRecord() {
    const std::optional<std::string> text = UserDataStore::ReadText(_store);
    if (!text) return;
    try {
        (void)model::data::UserDataJson::FromJson(*text);
        return; // readable: a plain replacement
    } catch (const std::exception& error) {
        const std::string key = UserDataStore::KeepUnreadable(_store, *text);
        engine::Log::Error("The stored player record could not be read ({0}); it is kept under \"{1}\" and "
                           "replaced by a new record.",
                           error.what(), key);
    }
}

void CreateUserDataCommand::Execute(installer::CreateUserDataSignal& commandParams) {
    try {
        if (!commandParams.UserData) throw engine::Error("CreateUserData: the record to create is null");
        _remoteDataModel.SeedUserData(commandParams.UserData);
        // Has to come before Write, which replaces the text under the same key.
        KeepUnreadableRecord();
        UserDataStore::Write(_store, *_remoteDataModel.UserData, _status);
    } catch (...) {
        commandParams.OnUserCreated.Reject(engine::MakeError(std::current_exception()));
        return;
    }
    // Outside the try, so that an exception thrown while resolving is not answered with a Reject
    // of the same promise.
    commandParams.OnUserCreated.Resolve();
}

} // namespace zem::quellar::command
