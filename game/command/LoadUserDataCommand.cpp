#include "game/command/LoadUserDataCommand.hpp"

#include "engine/device/IPreferenceStore.hpp"
#include "game/command/FileNotFoundError.hpp"
#include "game/command/UserDataStore.hpp"
#include "game/common/Constants.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/LoadUserDataSignal.hpp"

namespace zem::quellar::command {

void LoadUserDataCommand::Execute(installer::LoadUserDataSignal& loadParam) {
    try {
        const std::optional<std::string> text = UserDataStore::ReadText(_store);
        if (!text) {
            loadParam.DataLoadPromise.Reject(std::make_shared<FileNotFoundError>("GameState doesn't exist."));
            return;
        }
        auto userData = std::make_shared<model::data::UserData>(model::data::UserDataJson::FromJson(*text));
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
