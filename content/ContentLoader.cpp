/*
 * Turns the JSON files of one folder into the records the game starts from. The typed loads go
 * through LoadFile, which gets the text from ReadText, parses it and hands the tree to a lambda
 * holding the rules of that file. Those rules throw DataFormatError with only a member path;
 * LoadFile adds the file and the folder hint and throws it on as ContentError. The loader's one
 * state is its folder, so loads can come in any order and each reads its file afresh.
 */
#include "content/ContentLoader.hpp"

#include "content/ContentError.hpp"
#include "game/model/data/JsonObjectReader.hpp"
#include "game/model/data/LevelCreatorValuesJson.hpp"
#include "game/model/data/LevelDataJson.hpp"
#include "game/model/data/UserDataJson.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#ifndef QUELLAR_DEFAULT_CONTENT_DIR
#define QUELLAR_DEFAULT_CONTENT_DIR "content/data"
#endif

namespace zem::quellar::content {

namespace {

using model::data::DataFormatError;
using model::data::JsonObjectReader;
using model::data::LevelData;
using model::data::OrderedJson;

// Digits only: "12" passes, while "", "-1", "+3" and " 7" fail. The length is not limited here.
bool IsDecimal(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// What gameplay relies on in every authored level: a numeric Id (the HUD and analytics parse it)
// and a starting bubble, then allies in ascending height.
void CheckLevel(const LevelData& level, const std::string& path) {
    if (!IsDecimal(level.Id)) {
        throw DataFormatError(fmt::format("{0}.Id", path),
                              fmt::format("expected the level number as decimal text, found \"{0}\"", level.Id));
    }
    if (level.Allies.empty()) {
        throw DataFormatError(fmt::format("{0}.Allies", path), "a level needs at least its starting bubble");
    }
    // Starts at the second ally, so a level with only its starting bubble passes. Heights 0, 2, 2
    // fail at index 2, and writing the test as a negated "greater" also refuses a NaN.
    for (std::size_t i = 1; i < level.Allies.size(); ++i) {
        if (!(level.Allies[i].Position.y > level.Allies[i - 1].Position.y)) {
            throw DataFormatError(fmt::format("{0}.Allies[{1}].Position.y", path, i),
                                  "allies must stand in strictly ascending height");
        }
    }
}

} // namespace

ContentLoader::ContentLoader(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::string ContentLoader::FolderHint() const {
    // Begins with a semicolon because it is appended to a finished problem text.
    return fmt::format("; the content folder is {0} (set QUELLAR_CONTENT_DIR to read another)", _folder.string());
}

std::filesystem::path ContentLoader::DefaultFolder() {
    // A variable set to empty text counts as unset.
    if (const char* overridden = std::getenv("QUELLAR_CONTENT_DIR"); overridden && *overridden) return overridden;
    return QUELLAR_DEFAULT_CONTENT_DIR;
}

std::string ContentLoader::ReadText(const std::string& fileName) const {
    const std::filesystem::path path = _folder / fileName;
    std::error_code error;
    // The error-code overload keeps a missing file from throwing here; it gives false and the
    // failed open below reports it. A folder needs its own test because opening one for reading
    // can succeed on Linux.
    if (std::filesystem::is_directory(path, error))
        throw ContentError(path.string(), "", fmt::format("is a folder, not a file{0}", FolderHint()));
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw ContentError(path.string(), "",
                           fmt::format("cannot be read ({0}){1}", std::strerror(errno), FolderHint()));
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Reads one file with `read`, turning a DataFormatError into a ContentError naming the file.
template <typename Result, typename Read>
Result LoadFile(const ContentLoader& loader, const std::string& fileName, Read&& read) {
    // Read outside the try, since ReadText's ContentError already names the file and carries the
    // hint.
    const std::string text = loader.ReadText(fileName);
    const std::string path = (loader.Folder() / fileName).string();
    try {
        return read(JsonObjectReader::Parse(text));
    } catch (const DataFormatError& error) {
        throw ContentError(path, error.Field(), fmt::format("{0}{1}", error.Problem(), loader.FolderHint()));
    }
}

manager::LevelCreatorValues ContentLoader::LoadLevelCreatorValues() const {
    return LoadFile<manager::LevelCreatorValues>(*this, LevelCreatorValuesFile, [](const OrderedJson& json) {
        return manager::LevelCreatorValuesJson::FromJsonValue(json);
    });
}

view::DefaultMetaData ContentLoader::LoadMetaData(const std::string& fileName) const {
    return LoadFile<view::DefaultMetaData>(*this, fileName, [](const OrderedJson& json) {
        const JsonObjectReader reader(json, "");
        reader.Require("Levels");
        const OrderedJson& tutorial = reader.Require("Tutorial");
        // A Tutorial that is present but null is refused here, before CheckLevel is given the
        // dereferenced tutorial below.
        if (tutorial.is_null()) throw DataFormatError("Tutorial", "the tutorial level is required");

        auto metaData =
            std::make_shared<model::data::MetaData>(model::data::LevelDataJson::MetaDataFromJsonValue(json));
        // The index goes into the path, so a bad Id in the third level is reported as
        // "Levels[2].Id".
        for (std::size_t i = 0; i < metaData->Levels.size(); ++i) {
            CheckLevel(*metaData->Levels[i], fmt::format("Levels[{0}]", i));
        }
        CheckLevel(*metaData->Tutorial, "Tutorial");
        return view::DefaultMetaData{std::move(metaData)};
    });
}

view::DefaultGameState ContentLoader::LoadDefaultGameState() const {
    return LoadFile<view::DefaultGameState>(*this, DefaultGameStateFile, [](const OrderedJson& json) {
        const JsonObjectReader reader(json, "");
        const OrderedJson& user = reader.Require("User");
        return view::DefaultGameState{
            std::make_shared<model::data::UserData>(model::data::UserDataJson::FromJsonValue(user, "User"))};
    });
}

ContentLoader::ProjectSettingsValues ContentLoader::LoadProjectSettingsValues() const {
    return LoadFile<ProjectSettingsValues>(*this, ProjectSettingsFile, [](const OrderedJson& json) {
        const JsonObjectReader reader(json, "");
        ProjectSettingsValues values;
        // Both volumes share one rule: 0.5 and 1 pass, while 0.05 and 1.2 throw.
        const auto readVolume = [&reader](const char* name, float& volume) {
            reader.Require(name);
            reader.Read(name, volume);
            // A volume of 0 here would make the "on" switch of the settings silent.
            if (!(volume >= 0.1f && volume <= 1.0f)) {
                // The message shows the JSON value as authored, not the float it was read into.
                throw DataFormatError(name, fmt::format("volume {0} is outside 0.1 to 1", reader.Require(name).dump()));
            }
        };
        readVolume("MusicVolumeDefault", values.MusicVolumeDefault);
        readVolume("SoundVolumeDefault", values.SoundVolumeDefault);
        return values;
    });
}

} // namespace zem::quellar::content
