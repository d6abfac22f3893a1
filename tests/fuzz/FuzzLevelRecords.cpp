// Level records: one level (LevelData) and the campaign (MetaData: the levels and the tutorial).
// The first byte picks the reader; whatever it accepts writes back and reads back the same.
#include "tests/fuzz/FuzzSupport.hpp"

#include "game/model/data/DataFormatError.hpp"
#include "game/model/data/LevelDataJson.hpp"
#include "game/model/data/MetaData.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zem::quellar;
using model::data::LevelDataJson;

namespace {

// Fuzzed text is parsed as a single level or a campaign, written out, parsed again and written
// once more, and both the values and the two texts must agree. A single level is compared by its
// own equality, while a campaign goes through SameLevels, since its levels and tutorial may be
// null and are compared by content, not by address. Sizes and nulls are matched first, which keeps
// the later indexing and dereferencing valid.
bool SameLevels(const model::data::MetaData& a, const model::data::MetaData& b) {
    if (a.Levels.size() != b.Levels.size() || (a.Tutorial == nullptr) != (b.Tutorial == nullptr)) return false;
    for (std::size_t i = 0; i < a.Levels.size(); ++i)
        if ((a.Levels[i] == nullptr) != (b.Levels[i] == nullptr) || (a.Levels[i] && !(*a.Levels[i] == *b.Levels[i])))
            return false;
    return a.Tutorial == nullptr || *a.Tutorial == *b.Tutorial;
}

} // namespace

// The low bit of the first byte chooses: 0x31 reads the rest as a campaign, 0x30 as a level. An
// empty input has no such byte and is left out, while a single byte gives an empty text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const bool campaign = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (campaign) {
            const model::data::MetaData meta = LevelDataJson::MetaDataFromJson(text);
            const std::string written = LevelDataJson::ToJson(meta);
            model::data::MetaData again;
            try {
                again = LevelDataJson::MetaDataFromJson(written);
            } catch (const model::data::DataFormatError& error) {
                // Caught here, because the outer handler would pass a refusal of our own output
                // off as a refused input.
                fuzz::Broken(error.what(), written);
            }
            if (!SameLevels(meta, again)) fuzz::Broken("the campaign read back differs", written);
            // Comparing texts also shows differences that the value comparison does not look at.
            if (LevelDataJson::ToJson(again) != written) fuzz::Broken("the campaign written again differs", written);
        } else {
            const model::data::LevelData level = LevelDataJson::FromJson(text);
            const std::string written = LevelDataJson::ToJson(level);
            model::data::LevelData again;
            try {
                again = LevelDataJson::FromJson(written);
            } catch (const model::data::DataFormatError& error) {
                fuzz::Broken(error.what(), written);
            }
            if (!(again == level)) fuzz::Broken("the level read back differs", written);
            if (LevelDataJson::ToJson(again) != written) fuzz::Broken("the level written again differs", written);
        }
    } catch (const model::data::DataFormatError&) {
        return 0;
    }
    return 0;
}
