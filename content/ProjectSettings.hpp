#pragma once
// ProjectSettings: the authored project settings record, assembled from the data assets of one
// content folder (ContentLoader) and the synthesised sound library: the level metadata, the start
// record, the level tuning, the two default volumes, the tutorial steps (ProjectSettings.json) and
// the audio table with its clips, and the web host of the terms-of-use and privacy pages. The
// gameplay templates, materials and meshes are added with AddGamePlayContent once a runtime exists
// (GameComposition does it).
#include "game/installer/ProjectContextInstaller.hpp"

#include <memory>

namespace zem::quellar::content {

class ContentLoader;
class SoundLibrary;

class ProjectSettings {
public:
    // Throws ContentError naming the file and member for any problem in the data.
    static std::shared_ptr<installer::ProjectContextInstaller::Settings> Load(const ContentLoader& loader,
                                                                              SoundLibrary& sounds);
    // The audio table of the sound library: one tuple per sound, in the enumeration's order.
    static std::vector<installer::ProjectContextInstaller::AudioTuple> AudioTuples(SoundLibrary& sounds);
    // The "Services" entry of ProjectSettings.json (ad units, support address, store page) into
    // `settings`; ContentError naming the entry when one is missing or malformed.
    static void LoadServices(const ContentLoader& loader, installer::ProjectContextInstaller::Settings& settings);
    // The "WebHost" of ProjectSettings.json without a trailing slash (the default when absent).
    static std::string LoadWebHost(const ContentLoader& loader);
    // The gameplay scene's templates, element materials and shape table (GamePlayTemplates), made
    // in the active scene of the current runtime (the holder scene before any scene loads). Lists
    // the record already has are kept.
    static void AddGamePlayContent(installer::ProjectContextInstaller::Settings& settings);
    // The "Tutorials" list of ProjectSettings.json.
    static installer::Tutorials LoadTutorials(const ContentLoader& loader);
};

} // namespace zem::quellar::content
