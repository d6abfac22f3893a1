// The player's record ("GameState.json"): whatever the reader accepts writes back and reads back
// the same.
#include "tests/fuzz/FuzzSupport.hpp"

#include "game/model/data/DataFormatError.hpp"
#include "game/model/data/UserDataJson.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zem::quellar;

// Parses the input as a player record, then checks the round trip twice, first by comparing the
// records and then by comparing the texts written from them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    model::data::UserData user;
    try {
        user = model::data::UserDataJson::FromJson(text);
    } catch (const model::data::DataFormatError&) {
        return 0; // refused with a clear error: fine
    }
    const std::string written = model::data::UserDataJson::ToJson(user);
    model::data::UserData again;
    try {
        again = model::data::UserDataJson::FromJson(written);
    } catch (const model::data::DataFormatError& error) {
        // Broken does not return, so below this point the second record is known to have been read
        // in full.
        fuzz::Broken(error.what(), written);
    }
    if (!(again == user)) fuzz::Broken("the record read back differs", written);
    // Equal records must also give identical text, which catches output that varies between two
    // writes.
    if (model::data::UserDataJson::ToJson(again) != written) fuzz::Broken("the text written again differs", written);
    return 0;
}
