#pragma once
// The stored player record: key "GameState.json" of the preference store, the record as indented
// JSON. Shared by the load, create and save commands.
#include "engine/device/Fwd.hpp"
#include "game/model/Fwd.hpp"
#include "game/model/data/UserData.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zem::quellar::command {

class UserDataStore {
public:
    // Unreadable stored records are kept under this prefix followed by the UTC time of the copy
    // ("GameState.json.unreadable-20261225T093000Z", "-02" and on for a second copy in the same
    // second), the newest MaxUnreadableCopies of them.
    static constexpr std::string_view UnreadablePrefix = "GameState.json.unreadable-";
    // Records that were read but lacked members (read as their defaults), kept the same way.
    static constexpr std::string_view IncompletePrefix = "GameState.json.incomplete-";
    static constexpr int MaxUnreadableCopies = 5;

    // The stored text of the record; nullopt when the store has none. A record kept as an
    // integer (a hand edit) is given as its decimal text, so that it reads as unreadable and is
    // kept like any other instead of looking absent.
    static std::optional<std::string> ReadText(const engine::device::IPreferenceStore& store);

    // Copies `text` under a new key of its own (dropping the oldest copies beyond the cap) and
    // returns that key. The copy is saved with the next save.
    static std::string KeepUnreadable(engine::device::IPreferenceStore& store, const std::string& text) {
        return KeepCopy(store, UnreadablePrefix, text);
    }
    // The same under another prefix (at most MaxUnreadableCopies of each).
    static std::string KeepCopy(engine::device::IPreferenceStore& store, std::string_view prefix,
                                const std::string& text);

    // Writes `userData` under "GameState.json" and saves the store; throws engine::Error with the
    // store's reason when the save fails. The outcome goes to `status` (the reason, or empty).
    static void Write(engine::device::IPreferenceStore& store, const model::data::UserData& userData,
                      model::SaveStatusModel& status);
};

} // namespace zem::quellar::command
