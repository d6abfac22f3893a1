// The authored project settings record: what the shipped content gives, and bad tutorial lists.
#include "content/ProjectSettings.hpp"
#include "content/ContentError.hpp"
#include "content/ContentLoader.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zem::quellar::content {
namespace {

namespace fs = std::filesystem;
using installer::ETutorialType;

TEST(ProjectSettingsTest, TheShippedContentGivesEveryAuthoredPartOfTheRecord) {
    SoundLibrary sounds;
    const auto settings = ProjectSettings::Load(ContentLoader(), sounds);
    ASSERT_NE(settings->MetaData.MetaData, nullptr);
    EXPECT_FALSE(settings->MetaData.MetaData->Levels.empty());
    EXPECT_NE(settings->MetaData.MetaData->Tutorial, nullptr);
    ASSERT_NE(settings->UserData.User, nullptr);
    EXPECT_TRUE(settings->UserData.User->ShowTutorials) << "a new player starts with the tutorial";
    EXPECT_GE(settings->LevelCreatorValues.NumberOfLevels, 1);
    EXPECT_FLOAT_EQ(settings->MusicVolumeDefault, 0.8f);
    EXPECT_FLOAT_EQ(settings->SoundVolumeDefault, 1.0f);

    ASSERT_EQ(settings->AudioTuples.size(), SoundLibrary::SoundCount);
    for (std::size_t i = 0; i < settings->AudioTuples.size(); ++i) {
        const auto& tuple = settings->AudioTuples[i];
        EXPECT_EQ(static_cast<std::size_t>(tuple.SoundName), i);
        EXPECT_EQ(tuple.Audio, sounds.Clip(SoundLibrary::DefaultTable()[i].Name)) << "the library's own clip";
    }
    // The sounds that are started once and stopped explicitly loop on buses of their own.
    const auto& consume = settings->AudioTuples[static_cast<std::size_t>(manager::ESoundName::BubbleConsume)];
    const auto& stay = settings->AudioTuples[static_cast<std::size_t>(manager::ESoundName::PlayerOppositeStayDamage)];
    EXPECT_TRUE(consume.Loop && stay.Loop);
    EXPECT_NE(consume.AudioBus, stay.AudioBus);

    const auto& steps = settings->Tutorials.TutorialTuples;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps.front().TutorialType, ETutorialType::LearnToSwipe);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i - 1].PositionY, steps[i].PositionY);
}

class BadSettingsFolder : public ::testing::Test {
protected:
    zem::testsupport::TempFolder temp{"quellar3d-settings"};
    const fs::path folder = temp.path;
    void Write(const std::string& text) { std::ofstream(folder / ContentLoader::ProjectSettingsFile) << text; }
};

TEST_F(BadSettingsFolder, ABadTutorialListNamesTheMember) {
    struct Case {
        const char* text;
        const char* field;
    };
    for (const Case c :
         {Case{R"({"Tutorials": {}})", "Tutorials"},
          Case{R"({"Tutorials": [{"TutorialType": "Swim", "PositionY": 1}]})", "Tutorials[0].TutorialType"},
          Case{R"({"Tutorials": [{"TutorialType": "Damage", "PositionY": 1}, {"TutorialType": "Damage"}]})",
               "Tutorials[1]"}}) {
        Write(c.text);
        try {
            ProjectSettings::LoadTutorials(ContentLoader(folder));
            ADD_FAILURE() << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.Field(), c.field) << c.text;
            EXPECT_EQ(error.File(), ContentLoader::ProjectSettingsFile);
        }
    }
    Write(R"({"MusicVolumeDefault": 0.5})");
    EXPECT_TRUE(ProjectSettings::LoadTutorials(ContentLoader(folder)).TutorialTuples.empty()) << "the list is optional";
}

} // namespace
} // namespace zem::quellar::content
