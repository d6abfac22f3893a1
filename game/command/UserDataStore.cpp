#include "game/command/UserDataStore.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/UtcStamp.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "game/common/Constants.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/model/data/UserDataJson.hpp"

#include <vector>

namespace zem::quellar::command {

std::optional<std::string> UserDataStore::ReadText(const engine::device::IPreferenceStore& store) {
    const std::string_view key = view::Constants::GameStateFile;
    if (!store.HasKey(key)) return std::nullopt;
    // A text key gives its text whatever the default; an integer key gives the default back.
    const std::string text = store.GetString(key, "\x01");
    if (text != "\x01" || store.GetString(key, "\x02") != "\x02") return text;
    return std::to_string(store.GetInt(key));
}

std::string UserDataStore::KeepCopy(engine::device::IPreferenceStore& store, std::string_view prefix,
                                    const std::string& text) {
    const std::string base = std::string(prefix) + engine::UtcStamp();
    // Timestamps sort in time order: the first keys are the oldest copies, and a new key sorts
    // after every key there is (a clock set back, or a dropped key of this second, cannot give
    // the newest copy an older place).
    std::vector<std::string> copies = store.Keys(prefix);
    std::string key = base;
    for (int n = 2; !copies.empty() && key <= copies.back(); ++n) {
        if (n > 99) {
            key = copies.back() + "-02";
            break;
        }
        key = base + (n < 10 ? "-0" : "-") + std::to_string(n);
    }
    store.SetString(key, text);
    copies.push_back(key);
    for (std::size_t i = 0; i + MaxUnreadableCopies < copies.size(); ++i) {
        engine::Log::Error("Dropping the oldest kept copy of a player record, \"{0}\" (keeping the newest {1})",
                           copies[i], MaxUnreadableCopies);
        store.DeleteKey(copies[i]);
    }
    return key;
}

void UserDataStore::Write(engine::device::IPreferenceStore& store, const model::data::UserData& userData,
                          model::SaveStatusModel& status) {
    store.SetString(view::Constants::GameStateFile, model::data::UserDataJson::ToJson(userData));
    if (!store.Save()) {
        status.Problem.SetValue(store.LastError().empty() ? std::string("the store refused the save")
                                                          : store.LastError());
        throw engine::Error(fmt::format("The preference store could not save the record: {0}", store.LastError()));
    }
    status.Problem.SetValue(std::string());
}

} // namespace zem::quellar::command
