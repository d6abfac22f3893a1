// The preference store's file itself: the bytes become prefs.sqlite3 of a data folder and are
// opened through the game's own path (the store, then the player record's reader). Whatever they
// are, the open ends, a file moved aside is kept byte for byte, the record reads or is refused with
// a clear error, and the store it leaves saves a value that a second open reads back.
#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/device/PreferenceStore.hpp"
#include "game/command/UserDataStore.hpp"
#include "game/model/data/DataFormatError.hpp"
#include "game/model/data/UserDataJson.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using engine::device::PreferenceStore;
using namespace zem::quellar;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const fs::path& folder = fuzz::ScratchFolder("store");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    std::ofstream(folder / PreferenceStore::FileName, std::ios::binary) << bytes;
    {
        PreferenceStore store(folder);
        if (const auto text = command::UserDataStore::ReadText(store)) {
            try {
                (void)model::data::UserDataJson::FromJson(*text);
            } catch (const model::data::DataFormatError&) {
                // refused with a clear error: the boot keeps it aside and starts afresh
            }
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const bool moved = name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
                               !name.ends_with("-shm") && !name.ends_with("-journal");
            if (moved && fuzz::ReadFile(entry.path()) != bytes)
                fuzz::Broken("the file moved aside is not the one found", bytes);
        }
        if (!store.IsPersistent()) return 0; // a file it may not write: played in memory, said so
        store.SetString("fuzz", "kept");
        if (!store.Save()) fuzz::Broken("the store it opened cannot save", bytes);
    }
    PreferenceStore again(folder);
    if (again.GetString("fuzz") != "kept") fuzz::Broken("a saved value does not read back", bytes);
    return 0;
}
