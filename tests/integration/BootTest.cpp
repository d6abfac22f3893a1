// The whole game headless from its first scene to the main hub: a first start (the record is
// created), a second start with the same data folder, a damaged stored record, the swap between
// the main hub and gameplay, a progress value without a state, and the app's own command line.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "content/ContentLoader.hpp"
#include "content/GameComposition.hpp"
#include "content/ProjectSettings.hpp"
#include "content/scenes/GameScenes.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/ui/Slider.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/manager/NotificationsManager.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/boot/BootstrapMediator.hpp"
#include "game/view/boot/BootstrapStates.hpp"
#include "game/view/boot/BootstrapView.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zem::quellar;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;
using Mediator = view::BootstrapMediator;

// The part that the boot states' log lines have in common: Entered puts it in front of a state's
// name and EnteredStates cuts it off again.
constexpr const char* Prefix = "zem::quellar::view::BootstrapMediator::";

// The full entry line for one state, to be compared with the log. The space before the comma
// belongs to the logged format, and EnteredStates searches for the same ending.
std::string Entered(const char* state) {
    return std::string(Prefix) + state + " , OnStateEnter()";
}

// The entry lines of the boot states, in the order logged.
std::vector<std::string> EnteredStates(const engine::LogCapture& log) {
    std::vector<std::string> states;
    for (const auto& line : log.Lines()) {
        // rfind with position 0 tests the start of the line and nothing further in, so a line that
        // merely mentions the mediator later on is passed over.
        if (line.Text.rfind(Prefix, 0) != 0) continue;
        // Mediator lines without the entry ending are skipped. For "BootstrapStateMainHub" the
        // prefix takes 39 characters and the ending is found at 60, so substr(39, 21) gives the
        // bare name.
        const auto end = line.Text.find(" , OnStateEnter()");
        if (end != std::string::npos)
            states.push_back(line.Text.substr(std::string(Prefix).size(), end - std::string(Prefix).size()));
    }
    return states;
}

// The run's data folder: its own per process and test, see TempFolder.
struct TempDataFolder {
    zem::testsupport::TempFolder folder{"quellar3d-boot"};
    // Refers to the member above, which therefore has to be initialised first.
    const fs::path& path = folder.path;
};

// One run of the game on a data folder, driven frame by frame.
class GameRun {
public:
    using Settings = installer::ProjectContextInstaller::Settings;

    // `adjust` may change the settings record first; without `allScenes` only "bootstrap" is
    // registered (and loaded), so the boot's own scene loads fail.
    explicit GameRun(const fs::path& dataFolder, const std::function<void(Settings&)>& adjust = {},
                     bool allScenes = true)
        : audio(engine::audio::AudioSystem::Open(engine::audio::AudioDevice::Null)) {
        // One library for all the runs of the process; a test that makes two runs loads both
        // settings records with it.
        static content::SoundLibrary sounds;
        audio->FollowRuntime(runtime);
        content::GameComposition::Platform platform;
        platform.Store = std::make_unique<engine::device::PreferenceStore>(dataFolder);
        // Taken before `platform` is moved away. Moving a unique_ptr hands over ownership but
        // leaves the object where it is, so the pointer still leads to the store that the game
        // uses.
        store = platform.Store.get();
        platform.Device = std::make_unique<engine::device::Device>();
        auto settings = content::ProjectSettings::Load(content::ContentLoader(), sounds);
        // Runs between loading and composing, so a test can take a piece out of the settings
        // before anything is built from them. The default is an empty function, which tests false
        // and is skipped.
        if (adjust) adjust(*settings);
        if (allScenes) {
            content::GameComposition::Compose(runtime, std::move(settings), std::move(platform));
        } else {
            // Install leaves the scenes to the caller here, so "bootstrap" is registered and
            // requested by hand. The boot's later request for "popup" then finds no scene of that
            // name.
            content::GameComposition::Install(runtime, std::move(settings), std::move(platform));
            runtime.Scenes().RegisterScene("bootstrap", &content::GameScenes::BuildBootstrap);
            runtime.Scenes().LoadSceneAsync("bootstrap");
        }
        // Comes last in both branches, when the services are installed and the first scene has
        // been requested.
        runtime.StartProject();
    }

    // Simulated time at 60 frames a second: the usual Frames(30) is half a second and does not
    // wait for a real clock.
    void Frames(int count) { runtime.RunFrames(count, 1.0 / 60.0); }

    template <typename T>
    T& Resolve() {
        return runtime.ProjectContext().Container().Resolve<T>();
    }
    // Null both for a scene that is not listed and for one that is listed but still loading, so a
    // non-null answer means that the scene is ready for use.
    engine::Scene* Loaded(const char* name) {
        engine::Scene* scene = runtime.Scenes().GetSceneByName(name);
        return scene != nullptr && scene->IsLoaded() ? scene : nullptr;
    }
    // Resolved from the boot scene's own container, unlike Model(), which comes from the
    // project's. The result of Loaded is used unchecked, so Boot and View need enough frames run
    // first for "bootstrap" to be loaded.
    Mediator& Boot() { return Loaded("bootstrap")->Context().Container().Resolve<Mediator>(); }
    view::BootstrapView& View() { return Loaded("bootstrap")->Context().Container().Resolve<view::BootstrapView>(); }
    model::scene::BootstrapModel& Model() { return Resolve<model::scene::BootstrapModel>(); }

    std::unique_ptr<engine::audio::AudioSystem> audio; // outlives the runtime and its sources
    engine::Runtime runtime;
    // Not owned; it lets a test read or delete stored keys behind the game's back while the run is
    // alive.
    engine::device::IPreferenceStore* store = nullptr;
};

TEST(BootTest, AFirstStartCreatesTheRecordFromTheDefaultsAndReachesTheMainHub) {
    TempDataFolder folder;
    engine::LogCapture log;
    GameRun run(folder.path);
    run.Frames(30);

    // BootstrapStateLoadUserData appears twice: the first pass finds no record, the create state
    // stores one, and the second pass reads it back before the main hub.
    EXPECT_EQ(EnteredStates(log),
              (std::vector<std::string>{"BootstrapStateLoadPopup", "BootstrapStateLoadStaticData",
                                        "BootstrapStateLoadUserData", "BootstrapStateCreateUserData",
                                        "BootstrapStateLoadUserData", "BootstrapStateMainHub"}));
    EXPECT_TRUE(run.Boot().IsCurrentState<Mediator::BootstrapStateMainHub>());
    EXPECT_EQ(run.Model().LoadingProgress.Value(), ELoadingProgress::MainHub);
    EXPECT_NE(run.Loaded("popup"), nullptr);
    EXPECT_NE(run.Loaded("mainhub"), nullptr);
    EXPECT_FALSE(run.View().GameObject().ActiveSelf()) << "the loading view hides once the main hub is loaded";
    EXPECT_TRUE(run.Resolve<manager::AdsMediation>().IsBannerShown());
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Error, "Showing Banner"));

    // Stored at once, with the project's default volumes written in before storing.
    const auto stored = model::data::UserDataJson::FromJson(run.store->GetString("GameState.json"));
    // Read from the stored text, not from the live record, so these values prove that the volumes
    // were filled in before the save.
    EXPECT_FLOAT_EQ(stored.MusicVolume, 0.8f);
    EXPECT_FLOAT_EQ(stored.SoundsVolume, 1.0f);
    EXPECT_TRUE(stored.ShowTutorials);
    auto& audio = run.Resolve<manager::AudioManager>();
    EXPECT_FLOAT_EQ(audio.Source(manager::EAudioBus::Background)->Volume(), 0.8f);
    EXPECT_TRUE(run.store->HasKey("ratetracker.date")) << "the rating bookkeeping of a new player";
    EXPECT_EQ(run.Resolve<manager::NotificationsManager>().Service().ScheduledNotifications().size(), 3u);
}

TEST(BootTest, ASecondStartReadsTheStoredRecordAndAppliesItsVolumes) {
    TempDataFolder folder;
    {
        // The inner scope ends the first run before the second one opens the same folder.
        GameRun first(folder.path);
        first.Frames(30);
        auto& remote = first.Resolve<model::remote::RemoteDataModel>();
        // Set directly on the live record, which by itself stores nothing; the save asked for by
        // UpdateClearLevel carries the volumes along with the level.
        remote.UserData->MusicVolume = 0.25f;
        remote.UserData->SoundsVolume = 0.5f;
        remote.UserData->PusherLevel = 4;
        remote.UpdateClearLevel(); // Pusher: level 5, and a save
        first.Frames(2);
    }
    // Opened after the first run has ended, so the states listed below belong to the second start
    // alone.
    engine::LogCapture log;
    GameRun second(folder.path);
    second.Frames(30);
    // No create state and a single load: the stored record was found at the first attempt.
    EXPECT_EQ(EnteredStates(log), (std::vector<std::string>{"BootstrapStateLoadPopup", "BootstrapStateLoadStaticData",
                                                            "BootstrapStateLoadUserData", "BootstrapStateMainHub"}));
    EXPECT_EQ(second.Resolve<model::remote::RemoteDataModel>().UserData->PusherLevel, 5);
    auto& audio = second.Resolve<manager::AudioManager>();
    // Music and sounds are given different volumes so that a mix-up of the two buses would show:
    // Background has to follow MusicVolume and Player has to follow SoundsVolume.
    EXPECT_FLOAT_EQ(audio.Source(manager::EAudioBus::Background)->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.Source(manager::EAudioBus::Player)->Volume(), 0.5f);
    EXPECT_EQ(second.Resolve<manager::NotificationsManager>().Service().ScheduledNotifications().size(), 3u)
        << "the reminders of the second start replace those of the first";
}

TEST(BootTest, ADamagedRecordIsKeptAsideAndANewOneLetsTheBootReachTheMainHub) {
    TempDataFolder folder;
    // Well-formed JSON with a word where a level number belongs, so it is the conversion into a
    // record that has to refuse it, not the JSON syntax check.
    const std::string damaged = "{\"PusherLevel\": 12, \"EndlessLevel\": \"lots\"}";
    {
        // Written and saved in a scope of its own, so the game's store finds the damaged text when
        // it opens the folder.
        engine::device::PreferenceStore store(folder.path);
        store.SetString("GameState.json", damaged);
        ASSERT_TRUE(store.Save());
    }
    engine::LogCapture log;
    {
        GameRun run(folder.path);
        run.Frames(30);
        EXPECT_TRUE(run.Boot().IsCurrentState<Mediator::BootstrapStateMainHub>());
        // Exactly one creation: the new record has to be readable at the second load, or the boot
        // would come back to this state.
        EXPECT_EQ(log.Count(engine::LogLevel::Info, Entered("BootstrapStateCreateUserData")), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameState.json.unreadable"));
    }
    // What survives the run: the damaged text under its second key, and a readable new record.
    engine::device::PreferenceStore reopened(folder.path);
    // The copy's key goes on after this prefix, so the test looks it up by prefix and insists on
    // exactly one match. The text has to be unchanged, byte for byte.
    const auto copies = reopened.Keys("GameState.json.unreadable-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(reopened.GetString(copies[0]), damaged);
    // FromJson throws on a record it cannot read, so returning at all is the check here.
    EXPECT_NO_THROW(model::data::UserDataJson::FromJson(reopened.GetString("GameState.json")));
}

TEST(BootTest, TheMainHubAndGameplaySwapScenesThroughLoadingProgress) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    // The reference stays good through both swaps because the boot scene remains loaded while the
    // other two are exchanged.
    auto& view = run.View();
    ASSERT_NE(view.ProgressBar, nullptr);
    ASSERT_NE(view.LogoImage, nullptr);

    // As a play button of the main hub does: a level first, then the swap.
    ASSERT_TRUE(run.Resolve<model::remote::RemoteDataModel>().SetToCurrentLevel());
    // The mediator reacts within SetValue itself: the three view checks that follow pass without a
    // frame in between. The scene loads do need frames, hence Frames(30) before the scenes are
    // checked.
    run.Model().LoadingProgress.SetValue(ELoadingProgress::GamePlay);
    EXPECT_TRUE(view.GameObject().ActiveSelf()) << "the loading view shows until gameplay is loaded";
    EXPECT_FALSE(view.LogoImage->ActiveSelf());
    EXPECT_FLOAT_EQ(view.ProgressBar->Value(), 1.0f) << "110 shows as a full bar";
    run.Frames(30);
    EXPECT_EQ(run.Loaded("mainhub"), nullptr);
    EXPECT_NE(run.Loaded("gameplay"), nullptr);
    EXPECT_FALSE(view.GameObject().ActiveSelf());
    EXPECT_TRUE(run.Boot().IsCurrentState<Mediator::BootstrapStateGamePlay>());

    run.Model().LoadingProgress.SetValue(ELoadingProgress::MainHub);
    run.Frames(30);
    EXPECT_NE(run.Loaded("mainhub"), nullptr);
    EXPECT_EQ(run.Loaded("gameplay"), nullptr);
    EXPECT_NE(run.Loaded("popup"), nullptr) << "the popup scene stays";
    EXPECT_FALSE(view.GameObject().ActiveSelf());
}

// The boot scene's PromiseHandler writes a failure nobody handled as an exception line of its own
// (the error's full text and stack, nothing before it), through a level and back: the promise
// library's fallback line ("Unhandled promise rejection: ...") would mean nobody listens.
TEST(BootTest, AFailureNobodyHandledIsLoggedAsAnExceptionByTheBootSceneForTheWholeRun) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    ASSERT_TRUE(run.Boot().IsCurrentState<Mediator::BootstrapStateMainHub>());
    const auto failNobodyHandles = [&run](const char* scene) {
        // A capture per call, so the second call does not count the exception line of the first.
        engine::LogCapture log;
        // A scene request whose answer nobody takes; the scene does not exist, so it is rejected.
        (void)run.Boot().SceneQueue().Load(scene);
        // The rejection is not reported inside the call to Load, so some frames have to run before
        // the log is read.
        run.Frames(5);
        std::vector<std::string> exceptions;
        for (const auto& line : log.Lines())
            if (line.Level == engine::LogLevel::Exception) exceptions.push_back(line.Text);
        return exceptions;
    };

    auto exceptions = failNobodyHandles("no-such-scene");
    // Exactly one line: the failure has to be logged, and logged once. The size is asserted
    // because the element is read next.
    ASSERT_EQ(exceptions.size(), 1u);
    // Position 0 makes the error's type the very start of the line, which rules out any words in
    // front of it, the promise library's fallback text included.
    EXPECT_EQ(exceptions[0].rfind("engine::Error: ", 0), 0u) << exceptions[0];
    EXPECT_NE(exceptions[0].find("no-such-scene"), std::string::npos) << exceptions[0];

    // A level is chosen first because gameplay needs one to set itself up. The round trip then
    // shows that the handler still listens after both scene swaps.
    ASSERT_TRUE(run.Resolve<model::remote::RemoteDataModel>().SetToCurrentLevel());
    run.Model().LoadingProgress.SetValue(ELoadingProgress::GamePlay);
    run.Frames(30);
    run.Model().LoadingProgress.SetValue(ELoadingProgress::MainHub);
    run.Frames(30);
    ASSERT_NE(run.Loaded("mainhub"), nullptr);
    exceptions = failNobodyHandles("another-missing-scene");
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].rfind("engine::Error: ", 0), 0u) << exceptions[0];
}

TEST(BootTest, AValueWithoutAStateIsLoggedAndChangesNoState) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    auto& view = run.View();
    // Opened after the boot, so the main-hub entry logged during the boot is not in it and the
    // count of 0 further down is meaningful.
    engine::LogCapture log;
    // NotLoaded is a value of the enum that has no boot state. The mediator logs that and keeps
    // its current state, while the view is still updated from the value.
    run.Model().LoadingProgress.SetValue(ELoadingProgress::NotLoaded);
    EXPECT_TRUE(log.ContainsExact(engine::LogLevel::Error, "State Missing in Mediator."));
    EXPECT_TRUE(run.Boot().IsCurrentState<Mediator::BootstrapStateMainHub>());
    EXPECT_FLOAT_EQ(view.ProgressBar->Value(), 0.0f) << "the bar still follows the value";
    EXPECT_TRUE(view.LogoImage->ActiveSelf());

    // Back to MainHub re-enters nothing: the main-hub state is still current.
    run.Model().LoadingProgress.SetValue(ELoadingProgress::MainHub);
    // A few frames, so that a re-entry or a scene load started by the value would have had time to
    // show up in the log.
    run.Frames(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, Entered("BootstrapStateMainHub")), 0u);
    EXPECT_NE(run.Loaded("mainhub"), nullptr);
}

// Takes one thing away per case and checks where the boot stops: the last state entered, the
// progress value left standing, the logged error, and a loading view that is still on screen.
TEST(BootTest, AFailedBootStepIsLoggedAndTheBootStopsThere) {
    struct Case {
        const char* Name;
        std::function<void(GameRun::Settings&)> Adjust;
        // Handed to GameRun as `allScenes`; false leaves "popup" unregistered, which is the whole
        // fault of the first case.
        bool AllScenes;
        const char* StoppedIn;
        std::string Logged; // the start of the error line
        // The last value set before the failing step. With the start record missing it is
        // UserNotFound, because the load had already reported the missing record when the creation
        // failed.
        ELoadingProgress Progress;
    };
    // Each case breaks a later step than the one before it: the popup scene, then the static data,
    // then the creation of the user. The first needs no change to the settings, so its Adjust is
    // an empty function.
    const Case cases[] = {
        {"popup scene missing",
         {},
         false,
         "BootstrapStateLoadPopup",
         "zem::core::AsyncSceneLoader , load of scene 'popup' failed",
         ELoadingProgress::Zero},
        {"metadata missing", [](GameRun::Settings& s) { s.MetaData.MetaData = nullptr; }, true,
         "BootstrapStateLoadStaticData",
         "Exception seeding static data 2: zem::quellar::command::FileNotFoundError: MetaData Scriptable object is "
         "missing.",
         ELoadingProgress::PopupLoaded},
        {"start record missing", [](GameRun::Settings& s) { s.UserData.User = nullptr; }, true,
         "BootstrapStateCreateUserData", "Exception Creating new User: ", ELoadingProgress::UserNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDataFolder folder;
        engine::LogCapture log;
        // A new folder, log and run for each case, so the third one really is a first start and
        // does reach the create state.
        GameRun run(folder.path, c.Adjust, c.AllScenes);
        run.Frames(30);
        const auto states = EnteredStates(log);
        ASSERT_FALSE(states.empty());
        // The failing state is entered and logs its entry line before it fails, so it is the last
        // one in the list.
        EXPECT_EQ(states.back(), c.StoppedIn);
        EXPECT_EQ(run.Model().LoadingProgress.Value(), c.Progress);
        bool logged = false;
        // Compares the start of the line, since the text after it may carry details of the error.
        // Any one matching error line is enough.
        for (const auto& line : log.Lines())
            logged |= line.Level == engine::LogLevel::Error && line.Text.rfind(c.Logged, 0) == 0;
        EXPECT_TRUE(logged) << c.Logged;
        EXPECT_TRUE(run.View().GameObject().ActiveSelf()) << "the loading view stays";
        EXPECT_TRUE(run.View().LogoImage->ActiveSelf());
    }
}

TEST(BootTest, AReloadBootsAgainWhileTheBarAndLogoFollowEveryValue) {
    TempDataFolder folder;
    GameRun run(folder.path);
    run.Frames(30);
    auto& view = run.View();
    // Subscribed after the mediator, so each call sees the view as the mediator left it.
    std::vector<std::tuple<ELoadingProgress, float, bool>> seen;
    // The handle is kept in `watch` for the rest of the test. It is declared after `seen`, so it
    // is destroyed before the vector that its callback fills.
    auto watch = run.Model().LoadingProgress.Subscribe([&](ELoadingProgress value) {
        seen.emplace_back(value, view.ProgressBar->Value(), view.LogoImage->ActiveSelf());
    });
    // Drops whatever subscribing itself may have delivered, so the list starts with the reload's
    // first value.
    seen.clear();
    run.store->DeleteKey("GameState.json"); // so the reload passes UserNotFound as well
    run.Boot().OnReload();
    // Checked before any frame has run: the reload brings the loading view back at once.
    EXPECT_TRUE(view.GameObject().ActiveSelf());
    run.Frames(30);

    // StaticDataLoaded comes twice because a created user sends the boot back to the loading step,
    // so the bar goes from 0.8 back to 0.5 before it is full. The logo is hidden for MainHub
    // alone.
    const std::vector<std::tuple<ELoadingProgress, float, bool>> expected = {
        {ELoadingProgress::Zero, 0.0f, true},
        {ELoadingProgress::PopupLoaded, 0.3f, true},
        {ELoadingProgress::StaticDataLoaded, 0.5f, true},
        {ELoadingProgress::UserNotFound, 0.8f, true},
        {ELoadingProgress::StaticDataLoaded, 0.5f, true},
        {ELoadingProgress::MainHub, 1.0f, false}};
    // Asserted, not merely expected: the loop indexes both lists with the same counter.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(std::get<0>(seen[i]), std::get<0>(expected[i])) << i;
        // Compared with a tolerance because fractions such as 0.3 have no exact float value.
        EXPECT_NEAR(std::get<1>(seen[i]), std::get<1>(expected[i]), 1e-6) << i;
        EXPECT_EQ(std::get<2>(seen[i]), std::get<2>(expected[i])) << i;
    }
    EXPECT_NE(run.Loaded("popup"), nullptr);
    EXPECT_NE(run.Loaded("mainhub"), nullptr);
    // A reload that left an old popup or main hub behind would give more than three.
    EXPECT_EQ(run.runtime.Scenes().SceneCount(), 3) << "bootstrap, popup, mainhub";
}

// Goes through the app's entry point with command-line arguments instead of GameRun, so the
// handling of the arguments and the closing down at the end are covered as well.
TEST(BootTest, TheAppBootsToTheMainHubTwiceOnOneDataFolder) {
    TempDataFolder folder;
    const std::vector<std::string> args = {"quellar3d", "--headless", "--frames",
                                           "300",       "--data-dir", folder.path.string()};
    {
        // Each start has a capture of its own, and the first is closed before the second opens, so
        // the two lists of states do not mix.
        engine::LogCapture log;
        ASSERT_EQ(app::App::Main(args, &app::GameComposer::Compose), 0);
        const auto states = EnteredStates(log);
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.back(), "BootstrapStateMainHub");
        EXPECT_EQ(log.Count(engine::LogLevel::Info, Entered("BootstrapStateCreateUserData")), 1u);
    }
    engine::LogCapture log;
    ASSERT_EQ(app::App::Main(args, &app::GameComposer::Compose), 0);
    // The create state is absent, which shows that the first start's record was on disk when the
    // app ended.
    EXPECT_EQ(EnteredStates(log), (std::vector<std::string>{"BootstrapStateLoadPopup", "BootstrapStateLoadStaticData",
                                                            "BootstrapStateLoadUserData", "BootstrapStateMainHub"}));
    // The run's end closes the scenes; no request is left to say it found the menu gone.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "is not loaded; its unload is dropped"));
}

TEST(BootTest, TheLevelCommandPrintsTheGeneratedLevelAsIndentedJson) {
    // Runs the app with standard output captured and returns the exit code with the printed text.
    // No composer is passed, so this command has to do its work without a game scene.
    const auto print = [](std::vector<std::string> args) {
        ::testing::internal::CaptureStdout();
        const int code = app::App::Main(args);
        return std::make_pair(code, ::testing::internal::GetCapturedStdout());
    };
    const auto [code, text] = print({"quellar3d", "level", "--index", "7", "--seed", "3"});
    ASSERT_EQ(code, 0);
    // The index counts from 0 and the Id from 1, so index 7 prints "8". The four spaces in the
    // expected start also fix the indentation.
    EXPECT_EQ(text.rfind("{\n    \"Id\": \"8\"", 0), 0u) << text.substr(0, 80);
    EXPECT_EQ(print({"quellar3d", "level", "--index", "7", "--seed", "3"}).second, text)
        << "the same seed, the same level";
    ::testing::internal::CaptureStderr();
    // Both refusals run under one capture of standard error, which keeps their messages out of the
    // test's output. A missing index and a negative one end with the same exit code, 2.
    EXPECT_EQ(print({"quellar3d", "level"}).first, 2) << "--index is required";
    EXPECT_EQ(print({"quellar3d", "level", "--index", "-1"}).first, 2);
    ::testing::internal::GetCapturedStderr();
}

} // namespace
