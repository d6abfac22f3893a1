// The level generator's tuning (LevelCreatorValues.json): whatever the reader accepts writes back
// and reads back the same, and the generator can make a level of it at a few indices without
// running away.
#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/base/Random.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/model/data/DataFormatError.hpp"
#include "game/model/data/LevelCreatorValuesJson.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zem::quellar;
using manager::LevelCreatorValuesJson;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    manager::LevelCreatorValues values;
    try {
        values = LevelCreatorValuesJson::FromJson(text);
    } catch (const model::data::DataFormatError&) {
        return 0;
    }
    const std::string written = LevelCreatorValuesJson::ToJson(values);
    manager::LevelCreatorValues again;
    try {
        again = LevelCreatorValuesJson::FromJson(written);
    } catch (const model::data::DataFormatError& error) {
        fuzz::Broken(error.what(), written);
    }
    if (!(again == values)) fuzz::Broken("the tuning read back differs", written);
    if (LevelCreatorValuesJson::ToJson(again) != written) fuzz::Broken("the text written again differs", written);

    // Accepted tuning makes levels in bounded time and memory (a short level keeps runs fast).
    engine::Random::InitState(size);
    const manager::LevelCreator creator(values);
    for (const int32_t index : {0, values.NumberOfLevels, 100000}) {
        manager::LevelMeta meta = creator.GetLevelMeta(index);
        if (meta.StageLength > 2000) meta.StageLength = 2000;
        const model::data::LevelData level = creator.GenerateLevel(meta);
        if (level.Allies.empty()) fuzz::Broken("a level without its starting bubble", written);
    }
    return 0;
}
