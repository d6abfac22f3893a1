/*
 * Checks the shipped content files against the values the game is tuned to, then checks how
 * ContentLoader refuses damaged ones. The first tests load from the default folder; the later ones
 * mostly work on a ContentFolder, a throwaway copy with something broken in it, and compare the
 * field and message of the ContentError. The campaign test also generates its levels afresh from
 * the shipped tuning and fixed seeds, so a change to the tuning or the generator that alters a
 * level fails here until the campaign file is made again.
 */
#include "content/ContentLoader.hpp"
#include "content/ContentError.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/model/data/LevelDataJson.hpp"
#include "tests/game/model/LevelLayoutExpectations.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zem::quellar::content {
namespace {

namespace fs = std::filesystem;
using manager::LevelCreator;
using manager::LevelCreatorValues;
using model::data::EAllyType;
using model::data::EElementalType;
using model::data::LevelData;

// The seed of campaign level i is kCampaignFirstSeed + i (tools/levels, "campaign --first-seed").
constexpr std::uint64_t kCampaignFirstSeed = 3001;

// Reads the bytes as they are, since Edit matches text that may span a line break. A file that
// cannot be opened gives an empty string, which Edit then reports as a text not found.
std::string ReadShipped(const std::string& name) {
    std::ifstream stream(ContentLoader::DefaultFolder() / name, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// A temporary content folder holding copies of the shipped files, removed at the end.
class ContentFolder {
public:
    ContentFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter keeps
        // apart the folders made within one process.
        _path = fs::temp_directory_path() /
                ("quellar-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(_path);
        // All four files are copied, so that a test's own edit is the only thing in the folder
        // that differs from the shipped content.
        for (const char* name : {ContentLoader::LevelCreatorValuesFile, ContentLoader::CampaignFile,
                                 ContentLoader::DefaultGameStateFile, ContentLoader::ProjectSettingsFile}) {
            Write(name, ReadShipped(name));
        }
    }
    ~ContentFolder() { fs::remove_all(_path); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_path / name, std::ios::binary | std::ios::trunc) << text;
    }
    // Replaces the first occurrence of `from` in a file.
    void Edit(const std::string& name, const std::string& from, const std::string& to) const {
        // Starts from the shipped text, not from the folder's copy, so a second Edit of the same
        // file would undo the first.
        std::string text = ReadShipped(name);
        const auto at = text.find(from);
        // Fails when the shipped file no longer holds the text, for instance after a change of
        // value or spacing. ASSERT leaves only this function: the test goes on with the unedited
        // copy.
        ASSERT_NE(at, std::string::npos) << from;
        Write(name, text.replace(at, from.size(), to));
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

TEST(ContentLoaderTest, LevelTuningHoldsTheAuthoredValuesOverTheConstructorDefaults) {
    LevelCreatorValues expected; // every constructor default, then the authored starting values
    expected.NumberOfLevels = 100;
    expected.StageLengthStart = 180.0f;
    expected.StageLengthEnd = 1500.0f;
    expected.DarkSpeedStart = 0.8f;
    expected.DarkSpeedEnd = 3.5f;
    expected.MaxTimeStep = 1.3f;
    expected.ProbabilityPairs = {{0.25f, 0.8f}, {0.1f, 0.6f}, {0.0f, 0.5f}, {0.0f, 0.4f}};
    // Compares the whole record, so a tuning value changed in the file but not listed above fails
    // here as well.
    EXPECT_EQ(ContentLoader().LoadLevelCreatorValues(), expected);
}

TEST(ContentLoaderTest, DefaultPlayerIsTheRecordDefaultsWithTheTutorialOn) {
    const auto state = ContentLoader().LoadDefaultGameState();
    ASSERT_NE(state.User, nullptr);
    model::data::UserData expected;
    expected.ShowTutorials = true;
    EXPECT_EQ(*state.User, expected);
}

TEST(ContentLoaderTest, ProjectSettingsHoldTheVolumeDefaults) {
    const auto values = ContentLoader().LoadProjectSettingsValues();
    EXPECT_FLOAT_EQ(values.MusicVolumeDefault, 0.8f);
    EXPECT_FLOAT_EQ(values.SoundVolumeDefault, 1.0f);
}

TEST(ContentLoaderTest, CampaignIsThirtyGeneratedLevelsOfRisingDifficulty) {
    const auto metaData = ContentLoader().LoadMetaData().MetaData;
    ASSERT_NE(metaData, nullptr);
    ASSERT_EQ(metaData->Levels.size(), 30u);

    // Levels changed by hand after generation say so in an "_adjusted" note.
    const auto raw = nlohmann::json::parse(ReadShipped(ContentLoader::CampaignFile));
    engine::LogCapture quiet;
    const LevelCreator creator(ContentLoader().LoadLevelCreatorValues());
    for (std::size_t i = 0; i < metaData->Levels.size(); ++i) {
        const LevelData& level = *metaData->Levels[i];
        const auto index = static_cast<int32_t>(i);
        // Ids count from 1 and indexes from 0: the level at index 0 has the Id "1".
        EXPECT_EQ(level.Id, std::to_string(i + 1));
        testing::ExpectLevelLaidOut(level, creator.GetLevelMeta(index));
        // The first push of a level, made before the player has seen any of it, meets no hurdle.
        ASSERT_GE(level.Allies.size(), 2u);
        for (const auto& hurdle : level.Hurdles)
            EXPECT_GT(hurdle.Position.y, level.Allies[1].Position.y)
                << "level " << level.Id << ": a hurdle in the first gap";

        // What the generator makes of index i with its seed: the file is up to date with the
        // tuning and the generator (regenerate with tools/levels after changing either). A level
        // adjusted by hand keeps the generated tuning; only its layout may differ, and, on the
        // first levels' ramp from the tutorial, the ally lifetime and the darkness's speed.
        engine::Random::InitState(kCampaignFirstSeed + i);
        // The generator is seeded anew for each level, so a level's content does not hang on how
        // many random numbers the ones before it drew. Index 4, for example, is generated from
        // seed 3005. Nothing that draws random numbers may come between the seeding and this call.
        LevelData generated = creator.GenerateLevel(index);
        // The note is looked up in the raw JSON, at the same index as the parsed level.
        if (raw.at("Levels").at(i).contains("_adjusted")) {
            // Takes over from the generated level the four fields that may be changed by hand, so
            // that the comparison of whole records covers just the remaining ones. Another field
            // opened to hand changes has to be copied here too.
            LevelData tuningOnly = level;
            tuningOnly.Allies = generated.Allies;
            tuningOnly.Hurdles = generated.Hurdles;
            tuningOnly.BubblesLifetime = generated.BubblesLifetime;
            tuningOnly.DarkSpeed = generated.DarkSpeed;
            EXPECT_EQ(tuningOnly, generated) << "level " << level.Id << " (adjusted by hand) has a stale tuning";
            // Catches a note left behind when the level itself is back to what the generator
            // makes.
            EXPECT_NE(level, generated) << "level " << level.Id << " is marked as adjusted but is not";
        } else {
            EXPECT_EQ(level, generated) << "level " << level.Id << " is stale";
        }

        // The first level has no easier one to be compared with.
        if (i == 0) continue;
        const LevelData& easier = *metaData->Levels[i - 1];
        EXPECT_GT(level.StageLength, easier.StageLength);
        EXPECT_GT(level.DarkSpeed, easier.DarkSpeed);
        EXPECT_GT(level.DarkTouchDamage, easier.DarkTouchDamage);
        // The vertical ranges may stay the same from one level to the next, unlike the three
        // values above, which must rise at every step. That the lower range rises at all is
        // checked after the loop, between the first and the last level.
        EXPECT_GE(level.VerticalRangeMin, easier.VerticalRangeMin);
        EXPECT_GE(level.VerticalRangeMax, easier.VerticalRangeMax);
    }
    const LevelData& first = *metaData->Levels.front();
    const LevelData& last = *metaData->Levels.back();
    EXPECT_GT(last.Hurdles.size(), first.Hurdles.size());
    EXPECT_GT(last.VerticalRangeMin, first.VerticalRangeMin);
    // A gentle start after the tutorial: its ally lifetime, at most two slow zig-zag walls, and
    // the lifetime easing down to the generated levels' over the first levels.
    ASSERT_NE(metaData->Tutorial, nullptr);
    EXPECT_FLOAT_EQ(first.BubblesLifetime, metaData->Tutorial->BubblesLifetime);
    EXPECT_LE(first.Hurdles.size(), 2u);
    for (const auto& hurdle : first.Hurdles) {
        EXPECT_EQ(hurdle.HurdleType, model::data::EHurdleType::ZigZag);
        EXPECT_EQ(hurdle.HurdleLevel, 0);
    }
    // Compares neighbours from levels 1 and 2 up to levels 5 and 6. The lifetimes of later levels
    // are not held to a steady fall here.
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_LT(metaData->Levels[i]->BubblesLifetime, metaData->Levels[i - 1]->BubblesLifetime) << "level " << i + 1;
}

TEST(ContentLoaderTest, TutorialLevelOffersEveryTutorialStep) {
    const auto metaData = ContentLoader().LoadMetaData().MetaData;
    ASSERT_NE(metaData->Tutorial, nullptr);
    const LevelData& tutorial = *metaData->Tutorial;
    // The checks below take the first ally and the gaps between neighbours, so the list must not
    // be empty; three allies give at least two gaps.
    ASSERT_GE(tutorial.Allies.size(), 3u);

    // Learn to swipe: the player starts on an indestructible Combined bubble at the origin.
    const auto& start = tutorial.Allies.front();
    EXPECT_EQ(start.AllyType, EAllyType::Indestructible);
    EXPECT_EQ(start.ElementalType, EElementalType::Combined);
    EXPECT_EQ(start.Position, glm::vec3(0.0f, 0.0f, 0.0f));

    // Switch element: an ally of a play element other than the bubble's starting one.
    bool foreignAlly = false;
    float widestGap = 0.0f;
    // Starts at the second ally: each round needs the one before it for the gap, and the first is
    // the Combined starting bubble, which is checked above.
    for (std::size_t i = 1; i < tutorial.Allies.size(); ++i) {
        const auto element = tutorial.Allies[i].ElementalType;
        // Collects over all allies, so one that fits is enough. The play-element test keeps an
        // ally such as a Combined one from counting as a foreign element merely because it differs
        // from the starting one.
        foreignAlly |= testing::IsPlayElement(element) && element != tutorial.StartingElementalType;
        // The gap is the rise in y from one ally to the next. Against the limit below, a
        // VerticalRangeMax of 8 would ask for one gap of at least 16.
        widestGap = std::max(widestGap, tutorial.Allies[i].Position.y - tutorial.Allies[i - 1].Position.y);
    }
    EXPECT_TRUE(testing::IsPlayElement(tutorial.StartingElementalType));
    EXPECT_TRUE(foreignAlly);

    // Damage: hurdles between allies, placed by the generator's rules.
    EXPECT_FALSE(tutorial.Hurdles.empty());
    testing::ExpectHurdlesPlaced(tutorial);

    // Jump in the air: one gap much wider than the level's usual largest gap.
    EXPECT_GE(widestGap, 2.0f * static_cast<float>(tutorial.VerticalRangeMax));

    // The darkness rises, and the level is short.
    EXPECT_GT(tutorial.DarkSpeed, 0.0f);
    // The end of the stage lies above the last ally, so all allies are within the level.
    EXPECT_GT(tutorial.StageLength, tutorial.Allies.back().Position.y);
    EXPECT_LE(tutorial.StageLength, 120.0f);
    EXPECT_LE(tutorial.TimeStep, 1.0f);
}

TEST(ContentLoaderTest, AMalformedFileIsAnErrorNamingTheFileAndTheField) {
    // Each case swaps From for To in one shipped file and names the field and a part of the
    // message the error must carry. Edit changes the first match only, which decides the expected
    // path: "EndProbality": 0.6 belongs to the second pair, hence ProbabilityPairs[1]. An empty
    // Field stands for an error of the whole file, as with the trailing comma. The Tutorial case
    // moves the old object under the key "Old", so the text stays valid JSON and only the null is
    // at fault.
    const struct {
        const char* File;
        std::string From;
        std::string To;
        std::string Field;
        std::string Says;
    } cases[] = {
        {ContentLoader::LevelCreatorValuesFile, "\"NumberOfLevels\": 100,", "", "NumberOfLevels", "missing member"},
        {ContentLoader::LevelCreatorValuesFile, "\"NumberOfLevels\": 100", "\"NumberOfLevels\": 0", "NumberOfLevels",
         "at least 1"},
        {ContentLoader::LevelCreatorValuesFile, "\"StageLengthStart\": 180.0", "\"StageLengthStart\": 1e9",
         "StageLengthStart", "1e+09 is too large: it must be at most 250000"},
        {ContentLoader::LevelCreatorValuesFile, "\"MinTimeStep\": 1.0", "\"MinTimeStep\": 0.0", "MinTimeStep",
         "must be at least 0.05"},
        {ContentLoader::LevelCreatorValuesFile, "\"MinVerticalRangeForElementsStart\": 4.0",
         "\"MinVerticalRangeForElementsStart\": 0.0", "MinVerticalRangeForElementsStart", "must be at least 1"},
        {ContentLoader::LevelCreatorValuesFile, "\"HudlesBetweenNextEnd\": 4", "\"HudlesBetweenNextEnd\": 100000",
         "HudlesBetweenNextEnd", "must be at most 64"},
        {ContentLoader::LevelCreatorValuesFile, "\"EndProbality\": 0.6", "\"EndProbality\": \"high\"",
         "ProbabilityPairs[1].EndProbality", "expected a number"},
        {ContentLoader::LevelCreatorValuesFile, "\"MaxTimeStep\": 1.3\n}", "\"MaxTimeStep\": 1.3,\n}", "",
         "not valid JSON"},
        {ContentLoader::DefaultGameStateFile, "\"Vibrate\": true", "\"Vibrate\": \"yes\"", "User.Vibrate",
         "expected true or false"},
        {ContentLoader::DefaultGameStateFile, "\"User\"", "\"Player\"", "User", "missing member"},
        {ContentLoader::ProjectSettingsFile, "\"MusicVolumeDefault\": 0.8", "\"MusicVolumeDefault\": 0.0",
         "MusicVolumeDefault", "outside 0.1 to 1"},
        {ContentLoader::ProjectSettingsFile, "\"SoundVolumeDefault\": 1.0", "\"Sound\": 1.0", "SoundVolumeDefault",
         "missing member"},
        {ContentLoader::CampaignFile, "\"ElementalType\": 5", "\"ElementalType\": 9",
         "Levels[0].Allies[0].ElementalType", "not a member"},
        {ContentLoader::CampaignFile, "\"Id\": \"2\"", "\"Id\": \"two\"", "Levels[1].Id", "decimal text"},
        {ContentLoader::CampaignFile, "\"Tutorial\": {", "\"Tutorial\": null, \"Old\": {", "Tutorial", "required"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.File) + ": " + testCase.To);
        // A new folder for each case, so that no edit carries over into the next.
        const ContentFolder folder;
        folder.Edit(testCase.File, testCase.From, testCase.To);
        const ContentLoader loader(folder.Path());
        try {
            // File is a plain C string, so it is wrapped in std::string to compare the text and
            // not the pointers. Only the load function of the edited file runs; a new kind of file
            // needs its own line here, or its cases end in "accepted".
            if (testCase.File == std::string(ContentLoader::LevelCreatorValuesFile)) loader.LoadLevelCreatorValues();
            if (testCase.File == std::string(ContentLoader::DefaultGameStateFile)) loader.LoadDefaultGameState();
            if (testCase.File == std::string(ContentLoader::CampaignFile)) loader.LoadMetaData();
            if (testCase.File == std::string(ContentLoader::ProjectSettingsFile)) loader.LoadProjectSettingsValues();
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            const std::string file = (folder.Path() / testCase.File).string();
            EXPECT_EQ(error.File(), file);
            EXPECT_EQ(error.Field(), testCase.Field);
            const std::string message = error.what();
            // With a start position of 0, rfind matches only at the very beginning, so this checks
            // a prefix: the path, then ": ", then the field and another ": " when there is a
            // field. For Vibrate the message must begin with the path followed by ": User.Vibrate:
            // ".
            EXPECT_EQ(message.rfind(file + ": " + (testCase.Field.empty() ? "" : testCase.Field + ": "), 0), 0u)
                << message;
            EXPECT_NE(message.find(testCase.Says), std::string::npos) << message;
        }
    }
}

TEST(ContentLoaderTest, CampaignLevelsMustRiseAndStartWithABubble) {
    const ContentFolder folder;
    model::data::MetaData metaData;
    LevelData level;
    level.Id = "1";
    level.Allies.resize(3);
    level.Allies[1].Position.y = 10.0f;
    level.Allies[2].Position.y = 10.0f; // not above the one below
    // The level is copied into the shared object, so later changes to `level` do not reach
    // metaData and the list is built again further down.
    metaData.Levels = {std::make_shared<const LevelData>(level)};
    LevelData tutorial = level;
    tutorial.Id = "0";
    // The file now has two faults, the third ally and this empty tutorial. The first load must
    // report the ally, so campaign levels are expected to be checked before the tutorial.
    tutorial.Allies.clear();
    metaData.Tutorial = std::make_shared<const LevelData>(tutorial);

    folder.Write(ContentLoader::CampaignFile, model::data::LevelDataJson::ToJson(metaData));
    try {
        ContentLoader(folder.Path()).LoadMetaData();
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Field(), "Levels[0].Allies[2].Position.y") << error.what();
    }

    // Takes away the ally that did not rise, which leaves the empty tutorial as the fault to be
    // reported.
    level.Allies.pop_back();
    metaData.Levels = {std::make_shared<const LevelData>(level)};
    folder.Write(ContentLoader::CampaignFile, model::data::LevelDataJson::ToJson(metaData));
    try {
        ContentLoader(folder.Path()).LoadMetaData();
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Field(), "Tutorial.Allies") << error.what();
    }
}

TEST(ContentLoaderTest, AMissingFileOrFolderIsNamed) {
    const ContentLoader loader(fs::temp_directory_path() / "quellar-no-such-folder");
    try {
        loader.LoadDefaultGameState();
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
        // Only the end of the path is compared, because the temporary folder differs between
        // machines.
        EXPECT_NE(std::string(error.what()).find("quellar-no-such-folder/DefaultGameState.json: cannot be read"),
                  std::string::npos)
            << error.what();
    }
}

TEST(ContentLoaderTest, AFolderInPlaceOfAFileIsNamedAsSuchAndErrorsSayHowToChooseTheFolder) {
    const ContentFolder folder;
    // The copied file has to go first, since a folder cannot be created under a name that a file
    // holds.
    fs::remove(folder.Path() / ContentLoader::LevelCreatorValuesFile);
    fs::create_directory(folder.Path() / ContentLoader::LevelCreatorValuesFile);
    folder.Edit(ContentLoader::DefaultGameStateFile, "\"Vibrate\": true", "\"Vibrate\": 3");
    const ContentLoader loader(folder.Path());
    // Returns "accepted" when nothing is thrown; that text holds none of the expected phrases, so
    // the checks below fail and print it.
    const auto messageOf = [](const std::function<void()>& load) {
        try {
            load();
        } catch (const ContentError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    const std::string directory = messageOf([&] { loader.LoadLevelCreatorValues(); });
    EXPECT_NE(directory.find("LevelCreatorValues.json: is a folder, not a file"), std::string::npos) << directory;
    // Two different failures, a folder in place of a file and a wrong type, must both carry the
    // hint about the content folder, and neither may be put down to broken JSON.
    for (const std::string& message : {directory, messageOf([&] { loader.LoadDefaultGameState(); })}) {
        EXPECT_EQ(message.find("not valid JSON"), std::string::npos) << message;
        EXPECT_NE(message.find("the content folder is " + folder.Path().string() + " (set QUELLAR_CONTENT_DIR"),
                  std::string::npos)
            << message;
    }
}

TEST(ContentLoaderTest, TheEnvironmentOverridesTheDefaultFolder) {
    // Fetched before the variable is set, for comparison after it is removed again. The test
    // expects the variable to be unset when it starts.
    const fs::path shipped = ContentLoader::DefaultFolder();
    EXPECT_TRUE(fs::exists(shipped / ContentLoader::CampaignFile)) << shipped;
    ::setenv("QUELLAR_CONTENT_DIR", "/tmp/elsewhere", 1);
    // The folder was already asked for above, so this also shows that the variable is read anew at
    // each call. EXPECT, unlike ASSERT, goes on after a failure, so the variable is removed in any
    // case and does not mislead the tests that follow.
    EXPECT_EQ(ContentLoader::DefaultFolder(), fs::path("/tmp/elsewhere"));
    ::unsetenv("QUELLAR_CONTENT_DIR");
    EXPECT_EQ(ContentLoader::DefaultFolder(), shipped);
}

} // namespace
} // namespace zem::quellar::content
