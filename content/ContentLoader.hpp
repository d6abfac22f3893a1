#pragma once
#include "game/model/data/DefaultGameState.hpp"
#include "game/model/data/DefaultMetaData.hpp"
#include "game/model/data/LevelCreatorValues.hpp"

#include <filesystem>
#include <string>

namespace zem::quellar::content {

// Reads the authored data assets (JSON files in one folder, content/data by default). Every
// problem, from a missing file to a wrong member, throws ContentError naming the file and the
// member. Members whose names start with "_" are documentation and ignored.
class ContentLoader {
public:
    static constexpr const char* LevelCreatorValuesFile = "LevelCreatorValues.json";
    static constexpr const char* CampaignFile = "Campaign.json";
    static constexpr const char* DefaultGameStateFile = "DefaultGameState.json";
    static constexpr const char* ProjectSettingsFile = "ProjectSettings.json";

    // The authored plain values of the project settings record.
    struct ProjectSettingsValues {
        float MusicVolumeDefault = 0.0f; // music volume when music is switched on
        float SoundVolumeDefault = 0.0f; // sound-effect volume when sound is switched on
    };

    // The folder given, or DefaultFolder() when none is.
    explicit ContentLoader(std::filesystem::path folder = DefaultFolder());

    // $QUELLAR_CONTENT_DIR when set, else the source tree's content/data.
    static std::filesystem::path DefaultFolder();
    const std::filesystem::path& Folder() const { return _folder; }
    // Ends a content error: where the content was read from and how to choose another folder.
    std::string FolderHint() const;

    // The generator's tuning (all authored-only members required, NumberOfLevels >= 1).
    manager::LevelCreatorValues LoadLevelCreatorValues() const;
    // The level metadata: {"Levels": [...], "Tutorial": {...}}. Every level needs a decimal Id
    // and at least its starting bubble, with allies in strictly ascending height; the tutorial
    // level is required. `fileName` is a file of the folder (the level tool checks a campaign it
    // wrote under another name).
    view::DefaultMetaData LoadMetaData(const std::string& fileName = CampaignFile) const;
    // The record a new player starts with: {"User": {...}}.
    view::DefaultGameState LoadDefaultGameState() const;
    // Both volumes required, each in [0.1, 1].
    ProjectSettingsValues LoadProjectSettingsValues() const;

    // The whole text of a file of the folder; ContentError when it cannot be read.
    std::string ReadText(const std::string& fileName) const;

private:
    std::filesystem::path _folder;
};

} // namespace zem::quellar::content
