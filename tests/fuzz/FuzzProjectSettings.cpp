// The project settings file (ProjectSettings.json): whatever its readers accept (web host, default
// volumes, tutorial steps, services) is written back as a settings file and read again to the same
// values.
#include "tests/fuzz/FuzzSupport.hpp"

#include "content/ContentError.hpp"
#include "content/ContentLoader.hpp"
#include "content/ProjectSettings.hpp"
#include "game/model/data/DataFormatError.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using namespace zem::quellar;
using content::ContentLoader;
using Settings = installer::ProjectContextInstaller::Settings;

namespace {

// Feeds arbitrary bytes to the project settings readers and checks that whatever they accept
// survives a round trip. The input is written to a scratch file and read into one record, which is
// written out as fresh JSON over the same file, read a second time and compared field by field.
// Input that the readers refuse with a ContentError ends the run quietly. After the first read has
// succeeded, a refusal or a changed value aborts the process. Both reads go through the same path,
// so each write must be finished before the read that follows it.
struct Read {
    std::string WebHost;
    ContentLoader::ProjectSettingsValues Volumes;
    installer::Tutorials Tutorials;
    Settings Services;
};

// The stream is a temporary, so it is flushed and closed at the end of the statement and ReadAll
// finds the whole text on disk. Truncation matters for the second write, which may be shorter than
// the first.
void WriteSettings(std::string_view text) {
    std::ofstream(fuzz::ScratchFolder("settings") / ContentLoader::ProjectSettingsFile,
                  std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Each of the four readers takes its own part of the settings, and an exception from one of them
// abandons the record. No half-filled Read is returned.
Read ReadAll() {
    const ContentLoader loader(fuzz::ScratchFolder("settings"));
    Read read;
    read.WebHost = content::ProjectSettings::LoadWebHost(loader);
    read.Volumes = loader.LoadProjectSettingsValues();
    read.Tutorials = content::ProjectSettings::LoadTutorials(loader);
    content::ProjectSettings::LoadServices(loader, read.Services);
    return read;
}

// A type without a case of its own is written as "None", so every step still yields a name.
const char* TutorialName(installer::ETutorialType type) {
    switch (type) {
    case installer::ETutorialType::LearnToSwipe: return "LearnToSwipe";
    case installer::ETutorialType::Damage: return "Damage";
    case installer::ETutorialType::DarkDeath: return "DarkDeath";
    case installer::ETutorialType::SwitchElement: return "SwitchElement";
    case installer::ETutorialType::JumpInAir: return "JumpInAir";
    default: return "None";
    }
}

// The member names must be the ones the readers look up, since a value written under another name
// would be lost on the second read.
std::string Write(const Read& read) {
    nlohmann::ordered_json json;
    json["WebHost"] = read.WebHost;
    json["MusicVolumeDefault"] = read.Volumes.MusicVolumeDefault;
    json["SoundVolumeDefault"] = read.Volumes.SoundVolumeDefault;
    json["Tutorials"] = nlohmann::ordered_json::array();
    for (const auto& step : read.Tutorials.TutorialTuples)
        json["Tutorials"].push_back({{"TutorialType", TutorialName(step.TutorialType)}, {"PositionY", step.PositionY}});
    json["Services"] = {{"BannerAdUnits", read.Services.BannerAdUnits},
                        {"InterstitialAdUnits", read.Services.InterstitialAdUnits},
                        {"RewardedVideoAdUnits", read.Services.RewardedVideoAdUnits},
                        {"SupportEmail", read.Services.SupportEmail},
                        {"StorePageUrl", read.Services.StorePageUrl}};
    return json.dump(4);
}

// Sizes are compared first so that the loop can index both lists. Values are compared exactly,
// without a tolerance, because the written text must bring back the very same numbers.
bool Same(const Read& a, const Read& b) {
    if (a.Tutorials.TutorialTuples.size() != b.Tutorials.TutorialTuples.size()) return false;
    for (std::size_t i = 0; i < a.Tutorials.TutorialTuples.size(); ++i)
        if (a.Tutorials.TutorialTuples[i].TutorialType != b.Tutorials.TutorialTuples[i].TutorialType ||
            a.Tutorials.TutorialTuples[i].PositionY != b.Tutorials.TutorialTuples[i].PositionY)
            return false;
    return a.WebHost == b.WebHost && a.Volumes.MusicVolumeDefault == b.Volumes.MusicVolumeDefault &&
           a.Volumes.SoundVolumeDefault == b.Volumes.SoundVolumeDefault &&
           a.Services.BannerAdUnits == b.Services.BannerAdUnits &&
           a.Services.InterstitialAdUnits == b.Services.InterstitialAdUnits &&
           a.Services.RewardedVideoAdUnits == b.Services.RewardedVideoAdUnits &&
           a.Services.SupportEmail == b.Services.SupportEmail && a.Services.StorePageUrl == b.Services.StorePageUrl;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    WriteSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    Read first;
    try {
        first = ReadAll();
    } catch (const content::ContentError&) {
        // A refusal is a valid outcome for arbitrary bytes. Other exception types are not caught
        // here and end the process.
        return 0;
    }
    const std::string written = Write(first);
    WriteSettings(written);
    Read again;
    try {
        again = ReadAll();
    } catch (const content::ContentError& error) {
        // This text came from accepted values, so here a refusal is a failure. Broken does not
        // return, so Same never sees an unfilled record.
        fuzz::Broken(error.what(), written);
    }
    if (!Same(first, again)) fuzz::Broken("the settings read back differ", written);
    return 0;
}
