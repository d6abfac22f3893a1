// The project composition: lookup maps built from the authored lists, and what a scene context
// can be given once the project context is installed.
#include "tests/game/GameTestSupport.hpp"

#include "core/IAdsMediation.hpp"
#include "core/IAnalyticsManager.hpp"
#include "core/IAudioManager.hpp"
#include "core/IProjectSettings.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/manager/NotificationsManager.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zem::quellar;
using installer::ProjectContextInstaller;
using manager::EAudioBus;
using manager::ESoundName;

// The two ButtonClick entries differ in clip, bus and loop flag, so the stored values show which
// one was kept. Here a duplicate is logged at Exception level and the call returns normally,
// unlike a repeated tutorial type, which throws.
TEST(ProjectContextInstallerTest, ARepeatedSoundNameKeepsTheFirstEntryAndIsLogged) {
    ProjectContextInstaller::Settings settings;
    auto first = engine::audio::AudioClip::FromFloat("first", {0.0f}, 1, 44100);
    auto second = engine::audio::AudioClip::FromFloat("second", {0.0f}, 1, 44100);
    settings.AudioTuples = {{ESoundName::ButtonClick, EAudioBus::UI, first, false},
                            {ESoundName::PlayerJump, EAudioBus::Player, second, false},
                            {ESoundName::ButtonClick, EAudioBus::Input, second, true}};
    engine::LogCapture log;
    ProjectContextInstaller::PopulateLookupCollections(settings);
    // Three tuples with two distinct names leave two map entries.
    ASSERT_EQ(settings.AudioClips.size(), 2u);
    EXPECT_EQ(settings.AudioClips.at(ESoundName::ButtonClick).Audio, first);
    EXPECT_EQ(settings.AudioClips.at(ESoundName::ButtonClick).AudioBus, EAudioBus::UI);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Exception, "ButtonClick already Exists in the List."));
}

TEST(ProjectContextInstallerTest, EmptyListsGiveEmptyMapsAndARepeatedTypeElsewhereStopsTheInstallation) {
    ProjectContextInstaller::Settings empty;
    {
        // The capture lives in its own block, so it covers the empty settings and has ended before
        // the repeated tutorial type is tried.
        engine::LogCapture log;
        EXPECT_NO_THROW(ProjectContextInstaller::PopulateLookupCollections(empty));
        // Each missing part is said once, at start, with what it costs.
        for (const char* part : {"BubblesTemplates", "HurdlesTemplates", "EffectTemplates", "ElementsMaterialsPaths",
                                 "AllyShapePaths", "PopupDialogTemplate", "PopupButtonTemplate"})
            EXPECT_EQ(log.Count(engine::LogLevel::Error,
                                std::string("ProjectContextInstaller.Settings: ") + part + " is empty; "),
                      1u)
                << part;
    }
    // An empty list is reported but does not stop the population: each map is simply left empty.
    EXPECT_TRUE(empty.Effects.empty() && empty.Bubbles.empty() && empty.Hurdles.empty() &&
                empty.ElementsMaterials.empty() && empty.AllyShapes.empty() && empty.AudioClips.empty() &&
                empty.TutorialSteps.empty());

    ProjectContextInstaller::Settings repeated;
    // The same type appears with two different values, 1 and 2. The population throws
    // engine::Error instead of picking one of them.
    repeated.Tutorials.TutorialTuples = {{installer::ETutorialType::Damage, 1.0f},
                                         {installer::ETutorialType::Damage, 2.0f}};
    EXPECT_THROW(ProjectContextInstaller::PopulateLookupCollections(repeated), engine::Error);
}

TEST(ProjectContextInstallerTest, TheAuthoredSettingsFillEveryMapFromTheirLists) {
    // The capture has to exist before GameProject is built, because the settings are checked
    // during that construction.
    engine::LogCapture log;
    gametest::GameProject game;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "ProjectContextInstaller.Settings:")) << "nothing is missing";
    const auto& settings = *game.settings;
    // Map keys are unique, so a size equal to the number of sound names shows that no entry was
    // lost as a duplicate.
    EXPECT_EQ(settings.AudioClips.size(), static_cast<std::size_t>(manager::SoundNameCount));
    EXPECT_EQ(settings.AudioClips.at(ESoundName::BackgroundMainHub).AudioBus, EAudioBus::Background);
    EXPECT_TRUE(settings.AudioClips.at(ESoundName::BackgroundMainHub).Loop);
    // Equal sizes mean that each authored tutorial tuple has its own type; a repeated one would
    // have thrown during installation.
    EXPECT_EQ(settings.TutorialSteps.size(), settings.Tutorials.TutorialTuples.size());
    EXPECT_FLOAT_EQ(settings.MusicVolumeDefault, 0.8f);
    EXPECT_FLOAT_EQ(settings.SoundVolumeDefault, 1.0f);
}

TEST(ProjectContextInstallerTest, ASettingsRecordAlreadyBoundIsKeptAndStillFilled) {
    // Declared before the runtime so that it is destroyed after it: the container hands out this
    // very object, as the address check below shows, and must not outlive it.
    const auto bound = gametest::LoadSettings();
    // The authored default is 0.8, so 0.4 marks this record and tells it apart from the second one
    // loaded for Install.
    bound->MusicVolumeDefault = 0.4f;
    engine::Runtime runtime;
    // The binding has to be in place before Install, which then finds a settings record already
    // bound and leaves it there.
    runtime.ProjectContext().Container().Bind<ProjectContextInstaller::Settings>().FromInstance(*bound);
    content::GameComposition::Platform platform;
    platform.Store = std::make_unique<engine::device::PreferenceStore>();
    platform.Device = std::make_unique<engine::device::Device>();
    // Install receives a freshly loaded record, a different object from the bound one. If it
    // replaced the binding, both the address and the 0.4 checked below would change.
    content::GameComposition::Install(runtime, gametest::LoadSettings(), std::move(platform));
    ASSERT_NO_THROW(runtime.StartProject());
    auto& settings = runtime.ProjectContext().Container().Resolve<ProjectContextInstaller::Settings>();
    EXPECT_EQ(&settings, bound.get());
    EXPECT_FALSE(settings.AudioClips.empty()) << "the lookup maps are built on the record that is bound";
    // The interface must lead to the same record as the concrete type, so the volume is read again
    // through IProjectSettings and has to be 0.4 there too.
    auto& role = runtime.ProjectContext().Container().Resolve<zem::core::IProjectSettings>();
    EXPECT_FLOAT_EQ(role.As<ProjectContextInstaller::Settings>().MusicVolumeDefault, 0.4f);
}

// Resolves everything the project context is to offer, from a scene context.
class SceneUser : public engine::di::Installer {
public:
    // Set as the last step of InstallBindings, so it stays false if the installer is not run or if
    // a Resolve throws on the way.
    bool resolved = false;
    void InstallBindings() override {
        auto& c = Container();
        auto& settings = c.Resolve<ProjectContextInstaller::Settings>();
        // The concrete pointer is converted to the interface type before the comparison, because a
        // base subobject may sit at another address than the whole object. Equal pointers show
        // that both bindings give one instance, not two.
        EXPECT_EQ(&c.Resolve<zem::core::IProjectSettings>(), static_cast<zem::core::IProjectSettings*>(&settings));
        // The results of these calls are dropped: being able to resolve the type from a scene
        // context is the whole check.
        c.Resolve<model::StaticDataModel>();
        c.Resolve<model::remote::RemoteDataModel>();
        c.Resolve<model::scene::BootstrapModel>();
        c.Resolve<manager::LevelCreator>();
        c.Resolve<manager::RateTracker>();
        auto& ads = c.Resolve<manager::AdsMediation>();
        auto& audio = c.Resolve<manager::AudioManager>();
        auto& analytics = c.Resolve<manager::AnalyticsManager>();
        c.Resolve<manager::NotificationsManager>();
        EXPECT_EQ(&c.Resolve<zem::core::IAdsMediation>(), static_cast<zem::core::IAdsMediation*>(&ads));
        EXPECT_EQ(&c.Resolve<zem::core::IAudioManager>(), static_cast<zem::core::IAudioManager*>(&audio));
        EXPECT_EQ(&c.Resolve<zem::core::IAnalyticsManager>(), static_cast<zem::core::IAnalyticsManager*>(&analytics));
        resolved = true;
    }
};

TEST(ProjectContextInstallerTest, ASceneContextIsGivenTheModelsAndServicesWithoutBindingThem) {
    gametest::GameProject game;
    auto scene = game.runtime.ProjectContext().CreateScene("user");
    // The scene takes ownership of the installer, so the returned reference may be used only while
    // the scene exists.
    auto& user = scene->AddInstaller(std::make_unique<SceneUser>());
    // Starting the scene runs the installer, and with it the expectations inside SceneUser.
    scene->Start();
    EXPECT_TRUE(user.resolved);
    // Each manager sits on its own object of the project's holder scene, with the audio buses under it.
    auto& audio = game.Resolve<manager::AudioManager>();
    EXPECT_EQ(audio.GameObject().Name(), "AudioManager");
    // ASSERT stops the test here on null, since the next line dereferences the source.
    ASSERT_NE(audio.Source(EAudioBus::ExtraBus2), nullptr);
    EXPECT_EQ(audio.Source(EAudioBus::ExtraBus2)->GameObject().Name(), "ExtraBus2");
    // The scene is closed while the project context it was created from is still alive.
    scene->Dispose();
}

} // namespace
