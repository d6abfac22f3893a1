#pragma once
// The stored player record: key "GameState.json" of the preference store, the record as indented
// JSON. Shared by the load, create and save commands.
#include "game/model/data/UserData.hpp"

#include <string_view>

namespace engine::device {
class IPreferenceStore;
} // namespace engine::device

namespace zem::quellar::model {
class SaveStatusModel;
} // namespace zem::quellar::model

namespace zem::quellar::command {

class UserDataStore {
public:
    // Where an unreadable stored record is kept before a new record replaces it.
    static constexpr std::string_view UnreadableKey = "GameState.json.unreadable";

    // Writes `userData` under "GameState.json" and saves the store; throws engine::Error with the
    // store's reason when the save fails. The outcome goes to `status` (the reason, or empty).
    static void Write(engine::device::IPreferenceStore& store, const model::data::UserData& userData,
                      model::SaveStatusModel& status);
};

} // namespace zem::quellar::command
