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
    // The tuples below are compared with clips fetched from this same library object, so Load and
    // the checks must share it.
    SoundLibrary sounds;
    const auto settings = ProjectSettings::Load(ContentLoader(), sounds);
    // ASSERT ends the test here when the record is absent, so the dereferences on the next lines
    // never run on null.
    ASSERT_NE(settings->MetaData.MetaData, nullptr);
    EXPECT_FALSE(settings->MetaData.MetaData->Levels.empty());
    EXPECT_NE(settings->MetaData.MetaData->Tutorial, nullptr);
    ASSERT_NE(settings->UserData.User, nullptr);
    EXPECT_TRUE(settings->UserData.User->ShowTutorials) << "a new player starts with the tutorial";
    EXPECT_GE(settings->LevelCreatorValues.NumberOfLevels, 1);
    // 0.8 has no exact binary form, so the comparison allows the few last-place steps that
    // EXPECT_FLOAT_EQ grants.
    EXPECT_FLOAT_EQ(settings->MusicVolumeDefault, 0.8f);
    EXPECT_FLOAT_EQ(settings->SoundVolumeDefault, 1.0f);

    // A fatal check, because the loop indexes DefaultTable() with the same i and both tables must
    // have one entry per sound.
    ASSERT_EQ(settings->AudioTuples.size(), SoundLibrary::SoundCount);
    for (std::size_t i = 0; i < settings->AudioTuples.size(); ++i) {
        const auto& tuple = settings->AudioTuples[i];
        // A tuple's position equals the number of its ESoundName. The lookups after the loop rely
        // on this when they index AudioTuples by the enum value, so reordering the table would
        // give them another sound.
        EXPECT_EQ(static_cast<std::size_t>(tuple.SoundName), i);
        EXPECT_EQ(tuple.Audio, sounds.Clip(SoundLibrary::DefaultTable()[i].Name)) << "the library's own clip";
    }
    // The sounds that are started once and stopped explicitly loop on buses of their own.
    const auto& consume = settings->AudioTuples[static_cast<std::size_t>(manager::ESoundName::BubbleConsume)];
    const auto& stay = settings->AudioTuples[static_cast<std::size_t>(manager::ESoundName::PlayerOppositeStayDamage)];
    EXPECT_TRUE(consume.Loop && stay.Loop);
    EXPECT_NE(consume.AudioBus, stay.AudioBus);

    const auto& steps = settings->Tutorials.TutorialTuples;
    // Fatal as well: front() on an empty vector is undefined.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps.front().TutorialType, ETutorialType::LearnToSwipe);
    // Each step is compared with the one before it, so five steps give four comparisons. The
    // comparison is strict: two steps at the same height fail too.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i - 1].PositionY, steps[i].PositionY);
}

// Gives each test a settings file of its own in a new temporary folder, so a test sees just the
// text it wrote itself.
class BadSettingsFolder : public ::testing::Test {
protected:
    zem::testsupport::TempFolder temp{"quellar3d-settings"};
    // Initialised from temp, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path folder = temp.path;
    // Opening the stream truncates the file, so each call replaces the earlier text. The temporary
    // stream is destroyed at the end of the statement, which flushes and closes the file before a
    // loader opens it.
    void Write(const std::string& text) { std::ofstream(folder / ContentLoader::ProjectSettingsFile) << text; }
};

TEST_F(BadSettingsFolder, ABadTutorialListNamesTheMember) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The expected path is as deep as the fault. An object in place of the list names the whole
    // member, an unknown type names TutorialType inside element 0, and an element without its
    // PositionY is named itself, as Tutorials[1], since its first neighbour is good.
    for (const Case c :
         {Case{R"({"Tutorials": {}})", "Tutorials"},
          Case{R"({"Tutorials": [{"TutorialType": "Swim", "PositionY": 1}]})", "Tutorials[0].TutorialType"},
          Case{R"({"Tutorials": [{"TutorialType": "Damage", "PositionY": 1}, {"TutorialType": "Damage"}]})",
               "Tutorials[1]"}}) {
        Write(c.text);
        try {
            ProjectSettings::LoadTutorials(ContentLoader(folder));
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.Field(), c.field) << c.text;
            EXPECT_EQ(error.File(), ContentLoader::ProjectSettingsFile);
        }
    }
    // The file is valid but has no Tutorials member, which yields an empty list and no error,
    // unlike the present but malformed member above.
    Write(R"({"MusicVolumeDefault": 0.5})");
    EXPECT_TRUE(ProjectSettings::LoadTutorials(ContentLoader(folder)).TutorialTuples.empty()) << "the list is optional";
}

// The links of the settings are opened as they stand, so each is checked as it is read: the web
// host and the store page as absolute http(s) addresses with a host, no user-info and no control
// character (a newline in WebHost opened a second address and forged a log line), the support
// address as exactly one address (a ',' or ';' added a recipient). A refusal names the member
// and shows the text with its control characters escaped.
TEST_F(BadSettingsFolder, LinksAreCheckedAsTheyAreRead) {
    // This part is the same in every case, so a different outcome can come only from the host, the
    // mail or the store text.
    const std::string services = R"("BannerAdUnits": ["5f0c2a41e8d94b7a9c3e6d1f2b4a8c07"],
        "InterstitialAdUnits": ["a83d1e6f4c2b49d58e7f0a1b3c5d9e24"],
        "RewardedVideoAdUnits": ["c1e94b72d0a34f6e8b5c2d7a9f1e3b60"])";
    // The texts are pasted into the JSON without escaping. A case that writes \\n in C++ therefore
    // puts the two characters \n into the file, and the JSON parser turns them into a real
    // newline.
    const auto file = [&](const std::string& host, const std::string& mail, const std::string& store) {
        return R"({"WebHost": ")" + host + R"(", "Services": {)" + services + R"(, "SupportEmail": ")" + mail +
               R"(", "StorePageUrl": ")" + store + R"("}})";
    };
    const std::string host = "https://www.zemworks.com", mail = "support@zemworks.example",
                      store = "https://play.google.com/store/apps/details?id={0}";
    // The host is written with a trailing slash and must come back without it, so the result
    // equals the plain host.
    Write(file(host + "/", mail, store));
    EXPECT_EQ(ProjectSettings::LoadWebHost(ContentLoader(folder)), host);
    installer::ProjectContextInstaller::Settings read;
    EXPECT_NO_THROW(ProjectSettings::LoadServices(ContentLoader(folder), read));
    struct Case {
        std::string Text;
        const char* Field;
        const char* Says;
    };
    // Each case spoils one of the three links and keeps the other two good. Says is a fragment the
    // message must contain; for the first case that is the four visible characters \x0A, not a
    // newline.
    const Case cases[] = {
        {file("https://x.example\\nfile:///etc/passwd", mail, store), "WebHost", "\\x0A"},
        {file("https://site@other.example", mail, store), "WebHost", "user-info"},
        {file("https://x.example/a b", mail, store), "WebHost", "space"},
        {file("https://x.example?q=1", mail, store), "WebHost", "query"},
        {file("ftp://x.example", mail, store), "WebHost", "http"},
        {file("https://", mail, store), "WebHost", "not an absolute http"},
        {file("https://:443/", mail, store), "WebHost", "no host"},
        {file("https://x.example/$(reboot)`id`", mail, store), "WebHost", "'`'"},
        {file(host, "support@zemworks.example,spy@other.example", store), "Services.SupportEmail", "more than one"},
        {file(host, "support@zemworks.example;spy@other.example", store), "Services.SupportEmail", "more than one"},
        {file(host, "support@zemworks.example?subject=x", store), "Services.SupportEmail", "domain"},
        {file(host, "support", store), "Services.SupportEmail", "'@'"},
        {file(host, mail, "https://evil@play.example/?id={0}"), "Services.StorePageUrl", "user-info"},
        {file(host, mail, "https://play.example/\\r?id={0}"), "Services.StorePageUrl", "control character"},
        {file(host, mail, "market://details?id={0}"), "Services.StorePageUrl", "http"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Write(c.Text);
        try {
            // The host is read first, so a bad host throws here. The mail and store cases carry a
            // good host, must pass this call and are refused in LoadServices; the Field check
            // below tells the two apart.
            ProjectSettings::LoadWebHost(ContentLoader(folder));
            installer::ProjectContextInstaller::Settings settings;
            ProjectSettings::LoadServices(ContentLoader(folder), settings);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.Field(), c.Field);
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos) << error.what();
            // With the \x0A expected in the first case, this shows that the newline was replaced
            // by its escaped form and not merely repeated.
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << "no raw newline in the line";
        }
    }
}

} // namespace
} // namespace zem::quellar::content
