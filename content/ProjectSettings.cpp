/*
 * Assembles the settings record from the content folder and the sound library. Load drives the
 * work: it fills a new record step by step, and the first ContentError ends it, so its caller gets
 * a filled record or none. The web host, the tutorials and the services each parse the settings
 * file again through ReadSettingsFile, which lets them be called alone and in any order. The web
 * host and the tutorials may be absent and then fall back to defaults, while the services must be
 * there. Gameplay content is not part of Load and is added by a separate call.
 */
#include "content/ProjectSettings.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "content/ContentError.hpp"
#include "content/ContentLoader.hpp"
#include "content/scenes/GamePlayTemplates.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/base/Json.hpp"
#include "engine/device/WebAddress.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace zem::quellar::content {

namespace {

using Settings = installer::ProjectContextInstaller::Settings;

// Matches names by exact case, so "damage" is refused. `where` is the entry's path: for
// "Tutorials[1]" the error names "Tutorials[1].TutorialType". A new tutorial type needs a row here
// and a larger array size, or its name is refused.
installer::ETutorialType ParseTutorialType(const std::string& name, const std::string& where) {
    static constexpr std::array<std::pair<const char*, installer::ETutorialType>, 5> Names = {{
        {"LearnToSwipe", installer::ETutorialType::LearnToSwipe},
        {"Damage", installer::ETutorialType::Damage},
        {"DarkDeath", installer::ETutorialType::DarkDeath},
        {"SwitchElement", installer::ETutorialType::SwitchElement},
        {"JumpInAir", installer::ETutorialType::JumpInAir},
    }};
    for (const auto& [text, type] : Names)
        if (name == text) return type;
    throw ContentError(ContentLoader::ProjectSettingsFile, fmt::format("{0}.TutorialType", where),
                       fmt::format("'{0}' is not a tutorial type", name));
}

// The project settings file as JSON; a file that cannot be read or parsed is a ContentError naming it.
nlohmann::json ReadSettingsFile(const ContentLoader& loader) {
    const std::string fileName = ContentLoader::ProjectSettingsFile;
    try {
        return engine::ParseJson(loader.ReadText(fileName));
    } catch (const ContentError&) {
        // A ContentError from ReadText already holds the full path and the hint, so it goes on as
        // it is; other failures, such as malformed JSON, get the file name and hint below.
        throw;
    } catch (const std::exception& error) {
        throw ContentError(fileName, "", fmt::format("{0}{1}", error.what(), loader.FolderHint()));
    }
}

} // namespace

std::string ProjectSettings::LoadWebHost(const ContentLoader& loader) {
    const std::string fileName = ContentLoader::ProjectSettingsFile;
    const nlohmann::json json = ReadSettingsFile(loader);
    // Only an absent member takes the record's default; a present null or number is an error. The
    // default is returned without the checks below.
    if (!json.contains("WebHost")) return Settings{}.WebHost;
    if (!json.at("WebHost").is_string())
        throw ContentError(fileName, "WebHost", fmt::format("not text{0}", loader.FolderHint()));
    // All trailing slashes are removed, so that a path beginning with a slash does not give a
    // double one when appended.
    std::string host = json.at("WebHost").get<std::string>();
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The pages' paths are appended to it: an absolute web address with a host, no user-info, no
    // control characters, and no query or fragment that the paths would land inside.
    std::optional<std::string> problem = engine::device::WebAddress::Problem(host);
    // Asked only when the address itself passed, so the first problem found is the one reported.
    if (!problem && host.find_first_of("?#") != std::string::npos) problem = "has a query or fragment";
    if (problem)
        throw ContentError(fileName, "WebHost",
                           fmt::format("'{0}' {1}: it must be a plain http(s) address such as "
                                       "https://www.example.com{2}",
                                       engine::device::WebAddress::Printable(host), *problem, loader.FolderHint()));
    return host;
}

installer::Tutorials ProjectSettings::LoadTutorials(const ContentLoader& loader) {
    const std::string fileName = ContentLoader::ProjectSettingsFile;
    const nlohmann::json json = ReadSettingsFile(loader);
    installer::Tutorials tutorials;
    // No list means no tutorial steps, which is valid; a null or an object is refused by the next
    // test.
    if (!json.contains("Tutorials")) return tutorials;
    const auto& list = json.at("Tutorials");
    if (!list.is_array()) throw ContentError(fileName, "Tutorials", fmt::format("not a list{0}", loader.FolderHint()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = fmt::format("Tutorials[{0}]", i);
        const auto& item = list[i];
        // The tests run left to right, each guarding the next: at() on a missing member would
        // throw the JSON library's own exception, without the file and entry named.
        if (!item.is_object() || !item.contains("TutorialType") || !item.at("TutorialType").is_string() ||
            !item.contains("PositionY") || !item.at("PositionY").is_number())
            throw ContentError(fileName, where,
                               fmt::format("needs a TutorialType name and a PositionY number{0}", loader.FolderHint()));
        // Entries keep the order of the file; nothing here sorts them by height or refuses a
        // repeated type.
        tutorials.TutorialTuples.push_back(
            {ParseTutorialType(item.at("TutorialType").get<std::string>(), where), item.at("PositionY").get<float>()});
    }
    return tutorials;
}

// Values are stored as they are read, the mail address and store page even before their checks, so
// a throw leaves `settings` partly changed. Load drops its record in that case; another caller
// must not go on using one after a failure.
void ProjectSettings::LoadServices(const ContentLoader& loader,
                                   installer::ProjectContextInstaller::Settings& settings) {
    const std::string fileName = ContentLoader::ProjectSettingsFile;
    const nlohmann::json json = ReadSettingsFile(loader);
    if (!json.contains("Services") || !json.at("Services").is_object())
        throw ContentError(fileName, "Services", fmt::format("missing, or not an object{0}", loader.FolderHint()));
    const nlohmann::json& services = json.at("Services");
    const auto text = [&](const char* key) -> std::string {
        if (!services.contains(key) || !services.at(key).is_string())
            throw ContentError(fileName, fmt::format("Services.{0}", key),
                               fmt::format("missing, or not text{0}", loader.FolderHint()));
        return services.at(key).get<std::string>();
    };
    const auto units = [&](const char* key) {
        const std::string where = fmt::format("Services.{0}", key);
        if (!services.contains(key) || !services.at(key).is_array() || services.at(key).empty())
            throw ContentError(fileName, where,
                               fmt::format("needs a list of at least one ad unit identifier{0}", loader.FolderHint()));
        std::vector<std::string> list;
        for (const auto& item : services.at(key)) {
            // An item that is not text is dumped as JSON so that the error can show it: null
            // becomes "null" and fails on its length.
            const std::string id = item.is_string() ? item.get<std::string>() : item.dump();
            // The size is tested as well because all_of is true for empty text. Thirty-two
            // characters with one "A" among them fail, and so does an identifier written with
            // dashes.
            const bool hex = id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
                                 return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                             });
            if (!hex)
                throw ContentError(
                    fileName, where,
                    fmt::format("'{0}' is not 32 lower-case hexadecimal digits{1}", id, loader.FolderHint()));
            list.push_back(id);
        }
        return list;
    };
    settings.BannerAdUnits = units("BannerAdUnits");
    settings.InterstitialAdUnits = units("InterstitialAdUnits");
    settings.RewardedVideoAdUnits = units("RewardedVideoAdUnits");
    settings.SupportEmail = text("SupportEmail");
    // The address goes into a mailto: link as it is: exactly one plain address is accepted (a ','
    // or ';' would add a recipient, a '?' start the link's query).
    if (const auto problem = engine::device::WebAddress::MailProblem(settings.SupportEmail))
        throw ContentError(fileName, "Services.SupportEmail",
                           fmt::format("'{0}' {1}: it must be one plain mail address{2}",
                                       engine::device::WebAddress::Printable(settings.SupportEmail), *problem,
                                       loader.FolderHint()));
    settings.StorePageUrl = text("StorePageUrl");
    // Checked as the link it becomes, with the application identifier in the place of {0}.
    std::string storePage = settings.StorePageUrl;
    // Works on a copy, so the stored address keeps its placeholder. The 3 is the length of "{0}";
    // only the first one is replaced, and an address without one is checked as it stands.
    if (const auto slot = storePage.find("{0}"); slot != std::string::npos) storePage.replace(slot, 3, "app.id");
    if (const auto problem = engine::device::WebAddress::Problem(storePage))
        throw ContentError(fileName, "Services.StorePageUrl",
                           fmt::format("'{0}' {1}: it must be an http(s) link{2}",
                                       engine::device::WebAddress::Printable(settings.StorePageUrl), *problem,
                                       loader.FolderHint()));
}

std::vector<installer::ProjectContextInstaller::AudioTuple> ProjectSettings::AudioTuples(SoundLibrary& sounds) {
    std::vector<installer::ProjectContextInstaller::AudioTuple> tuples;
    const auto& table = SoundLibrary::DefaultTable();
    tuples.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        installer::ProjectContextInstaller::AudioTuple tuple;
        // The row index becomes the enumerator, so the table's rows must stand in the order of
        // ESoundName; a row inserted in the middle would shift the sounds after it to the wrong
        // names.
        tuple.SoundName = static_cast<manager::ESoundName>(i);
        tuple.AudioBus = static_cast<manager::EAudioBus>(table[i].Bus);
        tuple.Audio = sounds.Clip(table[i].Name);
        tuple.Loop = table[i].Loop;
        tuples.push_back(std::move(tuple));
    }
    return tuples;
}

void ProjectSettings::AddGamePlayContent(Settings& settings) {
    GamePlayTemplates::Author(settings);
}

std::shared_ptr<Settings> ProjectSettings::Load(const ContentLoader& loader, SoundLibrary& sounds) {
    auto settings = std::make_shared<Settings>();
    settings->WebHost = LoadWebHost(loader);
    settings->MetaData = loader.LoadMetaData();
    settings->UserData = loader.LoadDefaultGameState();
    settings->LevelCreatorValues = loader.LoadLevelCreatorValues();
    const ContentLoader::ProjectSettingsValues values = loader.LoadProjectSettingsValues();
    settings->MusicVolumeDefault = values.MusicVolumeDefault;
    settings->SoundVolumeDefault = values.SoundVolumeDefault;
    settings->Tutorials = LoadTutorials(loader);
    // Clips are requested after the level data, volumes and tutorials have loaded, so a fault in
    // those is reported before any clip is fetched.
    settings->AudioTuples = AudioTuples(sounds);
    LoadServices(loader, *settings);
    return settings;
}

} // namespace zem::quellar::content
