/*
 * Loads the tuning, generates one level from it and writes the level as JSON with a closing
 * newline.
 */
#include "content/LevelPrinter.hpp"

#include "engine/base/Random.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/model/data/LevelDataJson.hpp"

namespace zem::quellar::content {

void LevelPrinter::Print(std::ostream& out, const ContentLoader& loader, std::int32_t index,
                         std::optional<std::uint64_t> seed) {
    const manager::LevelCreator creator(loader.LoadLevelCreatorValues());
    // Without a seed the shared generator carries on from its current state, so repeated calls can
    // differ.
    if (seed) engine::Random::InitState(*seed);
    out << model::data::LevelDataJson::ToJson(creator.GenerateLevel(index)) << "\n";
}

} // namespace zem::quellar::content
