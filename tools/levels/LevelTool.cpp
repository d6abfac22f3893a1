// quellar3d-levels: the designer's view of the level generator.
//
//   quellar3d-levels level --index 120 [--seed 7]      print one generated level as JSON
//   quellar3d-levels campaign [--count 30] [--first-seed 3001] [--tutorial FILE] [--out FILE]
//                                                      write the campaign levels (MetaData)
//   quellar3d-levels figures [--from 1] [--to 200] [--every 10] [--seeds 1]
//                                                      the generated levels' figures as a Markdown table
//
// The tuning comes from the content folder's LevelCreatorValues.json (--content DIR to change).
// The campaign is level indices 0 .. count-1, each generated right after seeding the shared
// random generator with first-seed + index, so the same command always writes the same file.
// The tutorial level is hand-authored: it is taken from --tutorial (a LevelData JSON file) or
// kept from the existing output file. A campaign level adjusted by hand carries a "_adjusted"
// member saying what was changed and why; such a level is kept from the existing output file as
// it stands (and named on stderr, so that it can be checked against a changed tuning).
#include "content/ContentError.hpp"
#include "content/ContentLoader.hpp"
#include "content/LevelPrinter.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/model/data/JsonObjectReader.hpp"
#include "game/model/data/LevelDataJson.hpp"
#include "tools/levels/LevelFigures.hpp"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

using zem::quellar::content::ContentLoader;
using zem::quellar::content::LevelPrinter;
using zem::quellar::manager::LevelCreator;
using zem::quellar::model::data::JsonObjectReader;
using zem::quellar::model::data::LevelData;
using zem::quellar::model::data::LevelDataJson;
using zem::quellar::model::data::MetaData;
using zem::quellar::model::data::OrderedJson;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw engine::Error(fmt::format("cannot read {0}", path.string()));
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

int WriteCampaign(const ContentLoader& loader, int32_t count, std::uint64_t firstSeed, const std::string& tutorialFile,
                  const std::filesystem::path& out) {
    MetaData metaData;
    OrderedJson existing = OrderedJson::object();
    if (std::filesystem::exists(out)) existing = JsonObjectReader::Parse(ReadFile(out));
    if (!tutorialFile.empty()) {
        metaData.Tutorial = std::make_shared<const LevelData>(LevelDataJson::FromJson(ReadFile(tutorialFile)));
    } else if (existing.contains("Tutorial")) {
        metaData.Tutorial = LevelDataJson::MetaDataFromJsonValue(existing).Tutorial;
    }
    if (!metaData.Tutorial) throw engine::Error("no tutorial level: pass --tutorial FILE");

    // The existing level of an Id when it was adjusted by hand.
    const auto adjustedLevel = [&existing](const std::string& id) -> const OrderedJson* {
        if (!existing.contains("Levels") || !existing["Levels"].is_array()) return nullptr;
        for (const OrderedJson& level : existing["Levels"])
            if (level.is_object() && level.contains("_adjusted") && level.contains("Id") && level["Id"].is_string() &&
                level["Id"].get<std::string>() == id)
                return &level;
        return nullptr;
    };

    const LevelCreator creator(loader.LoadLevelCreatorValues());
    OrderedJson levels = OrderedJson::array();
    for (int32_t index = 0; index < count; ++index) {
        engine::Random::InitState(firstSeed + static_cast<std::uint64_t>(index));
        const LevelData generated = creator.GenerateLevel(index);
        if (const OrderedJson* kept = adjustedLevel(generated.Id)) {
            std::cerr << "kept level " << generated.Id << " as adjusted by hand: " << kept->at("_adjusted").dump()
                      << "\n";
            levels.push_back(*kept);
        } else {
            levels.push_back(LevelDataJson::ToJsonValue(generated));
        }
    }

    OrderedJson json = OrderedJson::object();
    json["_doc"] = "Campaign levels in play order (Levels, played by UserData.PusherLevel) and the tutorial level. "
                   "Levels are generated: tools/levels `quellar3d-levels campaign --count " +
                   std::to_string(count) + " --first-seed " + std::to_string(firstSeed) +
                   "` (level i from tuning index i, seed first-seed + i); a level with an _adjusted note was "
                   "then changed by hand and is kept as it stands. The tutorial is hand-authored and kept "
                   "when the levels are regenerated.";
    json["Levels"] = std::move(levels);
    json["Tutorial"] = LevelDataJson::ToJsonValue(*metaData.Tutorial);
    {
        std::ofstream stream(out, std::ios::binary | std::ios::trunc);
        if (!stream) throw engine::Error(fmt::format("cannot write {0}", out.string()));
        stream << json.dump(4) << "\n";
    }
    // Read it back the way the game does, so a file that the game would reject is never left unnoticed.
    ContentLoader(out.parent_path()).LoadMetaData(out.filename().string());
    std::cerr << "wrote " << count << " levels and the tutorial to " << out.string() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quellar 3D level tool: print generated levels, write the campaign"};
    app.require_subcommand(1);
    std::string contentDir = ContentLoader::DefaultFolder().string();
    app.add_option("--content", contentDir, "folder of the data assets")->capture_default_str();

    auto* level = app.add_subcommand("level", "print one generated level as JSON");
    int32_t index = 0;
    std::uint64_t seed = 0;
    level->add_option("--index", index, "zero-based level index")->required();
    auto* seedOption = level->add_option("--seed", seed, "seed of the shared random generator");

    auto* campaign = app.add_subcommand("campaign", "write the campaign levels and the tutorial");
    int32_t count = 30;
    std::uint64_t firstSeed = 3001;
    std::string tutorialFile;
    std::string out;
    campaign->add_option("--count", count, "number of campaign levels")->capture_default_str();
    campaign->add_option("--first-seed", firstSeed, "seed of the first level")->capture_default_str();
    campaign->add_option("--tutorial", tutorialFile, "LevelData JSON of the tutorial level");
    campaign->add_option("--out", out, "output file (default: <content>/Campaign.json)");

    auto* figures = app.add_subcommand(
        "figures", "print the generated levels' figures (gaps, view, jumps, darkness, hurdles) as a Markdown table");
    tools::LevelFiguresOptions figureOptions;
    figures->add_option("--from", figureOptions.From, "first level number")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    figures->add_option("--to", figureOptions.To, "last level number")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    figures->add_option("--every", figureOptions.Every, "a row every this many levels")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    figures->add_option("--seeds", figureOptions.Seeds, "layouts per level")
        ->capture_default_str()
        ->check(CLI::Range(1, 100));

    CLI11_PARSE(app, argc, argv);
    engine::Log::SetStderrQuiet(true);
    try {
        const ContentLoader loader{std::filesystem::path(contentDir)};
        if (*figures) {
            tools::PrintLevelFigures(std::cout, loader, figureOptions);
            return 0;
        }
        if (*level) {
            LevelPrinter::Print(std::cout, loader, index,
                                *seedOption ? std::optional<std::uint64_t>(seed) : std::nullopt);
            return 0;
        }
        const std::filesystem::path target =
            out.empty() ? loader.Folder() / ContentLoader::CampaignFile : std::filesystem::path(out);
        return WriteCampaign(loader, count, firstSeed, tutorialFile, target);
    } catch (const engine::Error& error) {
        std::cerr << error.FullText() << "\n";
        return 1;
    }
}
