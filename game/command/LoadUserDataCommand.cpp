#include "game/command/LoadUserDataCommand.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "game/command/FileNotFoundError.hpp"
#include "game/command/UserDataStore.hpp"
#include "game/common/Constants.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/data/JsonObjectReader.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/LoadUserDataSignal.hpp"

#include <fmt/format.h>

namespace zem::quellar::command {

void LoadUserDataCommand::Execute(installer::LoadUserDataSignal& loadParam) {
    try {
        const std::optional<std::string> text = UserDataStore::ReadText(_store);
        if (!text) {
            loadParam.DataLoadPromise.Reject(std::make_shared<FileNotFoundError>("GameState doesn't exist."));
            return;
        }
        const model::data::OrderedJson json = model::data::JsonObjectReader::Parse(*text);
        auto userData = std::make_shared<model::data::UserData>(model::data::UserDataJson::FromJsonValue(json));
        // Every save writes every member: a record without one has lost it (a damaged name reads
        // as an unknown member), and its progress would read as a new player's. The text as it
        // was goes aside before the next save writes over it.
        if (const auto missing = model::data::UserDataJson::MissingMembers(json); !missing.empty()) {
            const std::string key = UserDataStore::KeepCopy(_store, UserDataStore::IncompletePrefix, *text);
            engine::Log::Error("The stored player record has no {0}, read as the default; the text as it was is kept "
                               "under \"{1}\"",
                               fmt::join(missing, ", "), key);
            // Saved whole at once, with the copy: the next start finds a sound record, not the
            // same damage to report and keep again.
            try {
                UserDataStore::Write(_store, *userData, _status);
            } catch (const engine::Error&) {
                // A store that cannot save says so through the status; the copy waits in memory.
            }
        }
        _remoteDataModel.SeedUserData(std::move(userData));
        // A store that could only be read (a read-only folder, a full disk) still gives the
        // record; the player is told that progress will not be kept.
        if (!_store.LastError().empty()) _status.Problem.SetValue(_store.LastError());
    } catch (...) {
        loadParam.DataLoadPromise.Reject(engine::MakeError(std::current_exception()));
        return;
    }
    loadParam.DataLoadPromise.Resolve();
}

} // namespace zem::quellar::command
