#include "game/command/UserDataStore.hpp"

#include "engine/base/Error.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/view/Constants.hpp"

namespace zem::quellar::command {

void UserDataStore::Write(engine::device::IPreferenceStore& store, const model::data::UserData& userData,
                          model::SaveStatusModel& status) {
    store.SetString(view::Constants::GameStateFile, model::data::UserDataJson::ToJson(userData));
    if (!store.Save()) {
        status.Problem.SetValue(store.LastError().empty() ? std::string("the store refused the save") : store.LastError());
        throw engine::Error("The preference store could not save the record: " + store.LastError());
    }
    status.Problem.SetValue(std::string());
}

} // namespace zem::quellar::command
