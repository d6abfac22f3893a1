#pragma once
// Whole-game runs for the menu tests: the game booted headless on a data folder of its own, with
// a scripted touch pointer through the platform input, and helpers to find what a player sees
// (the dialogs shown, the screen centre of a control) and what the game did (click sounds, pages
// opened).
#include "content/ContentLoader.hpp"
#include "content/GameComposition.hpp"
#include "content/ProjectSettings.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/device/RecordingUrlOpener.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/services/LocalAnalyticsService.hpp"
#include "engine/ui/ScriptedPointer.hpp"
#include "game/installer/ProjectContextInstaller.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/scene/BootstrapModel.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zem::quellar::menutest {

namespace fs = std::filesystem;
using Settings = installer::ProjectContextInstaller::Settings;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

class TempDataFolder {
public:
    TempDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of the same test (two build folders, say) apart.
        path = fs::temp_directory_path() / ("quellar3d-menus-" + std::string(info->test_suite_name()) + "-" +
                                            info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDataFolder() { fs::remove_all(path); }
    fs::path path;
};

// Stores `record` as the player's record in the data folder, as a finished earlier run would.
inline void StoreRecord(const fs::path& folder, const model::data::UserData& record) {
    engine::device::PreferenceStore store(folder);
    store.SetString("GameState.json", model::data::UserDataJson::ToJson(record));
    ASSERT_TRUE(store.Save());
}

// One run of the whole game on a data folder, driven frame by frame at 60 frames a second.
class GameRun {
public:
    explicit GameRun(const fs::path& dataFolder, const std::function<void(Settings&)>& adjust = {})
        : audio(engine::audio::AudioSystem::Open(engine::audio::AudioDevice::Null)) {
        // The shared generator is seeded from the operating system until a run seeds it, and the
        // game draws from it (the shape of a respawn's starting bubble, hurdle and ally delays):
        // every run of a test plays the same game, as the app does with --seed.
        engine::Random::InitState(1);
        static content::SoundLibrary sounds;
        audio->FollowRuntime(runtime);
        content::GameComposition::Platform platform;
        platform.Store = std::make_unique<engine::device::PreferenceStore>(dataFolder);
        store = platform.Store.get();
        platform.Device = std::make_unique<engine::device::Device>();
        device = platform.Device.get();
        // Analytics lines in the data folder, as the app writes them.
        platform.Analytics = std::make_unique<engine::services::LocalAnalyticsService>(
            dataFolder, engine::services::LocalServicesConfig::AnalyticsSettings{}, &device->Reachability());
        settings = content::ProjectSettings::Load(content::ContentLoader(), sounds);
        if (adjust) adjust(*settings);
        content::GameComposition::Compose(runtime, settings, std::move(platform));
        runtime.StartProject();
    }

    void Frames(int count) { runtime.RunFrames(count, 1.0 / 60.0); }

    template <typename T>
    T& Resolve() {
        return runtime.ProjectContext().Container().Resolve<T>();
    }
    engine::di::SignalBus& Signals() { return runtime.ProjectContext().Signals(); }
    engine::Scene* Loaded(const char* name) {
        engine::Scene* scene = runtime.Scenes().GetSceneByName(name);
        return scene != nullptr && scene->IsLoaded() ? scene : nullptr;
    }
    template <typename T>
    T& InScene(const char* scene) {
        engine::Scene* loaded = Loaded(scene);
        if (loaded == nullptr) throw std::runtime_error(fmt::format("the scene {0} is not loaded", scene));
        return loaded->Context().Container().Resolve<T>();
    }
    // How many of the two swapped scenes are listed (loading or loaded), and which one is loaded.
    int SwappedScenesListed() {
        int listed = 0;
        for (int i = 0; i < runtime.Scenes().SceneCount(); ++i) {
            const std::string& name = runtime.Scenes().GetSceneAt(i).Name();
            listed += name == "mainhub" || name == "gameplay";
        }
        return listed;
    }

    // The screen point at the centre of a UI rectangle (canvas children stand in screen pixels).
    static glm::vec2 CentreOf(const engine::RectTransform& rect) {
        glm::vec3 corners[4];
        rect.GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    template <typename T>
    static glm::vec2 CentreOf(const T& component) {
        return CentreOf(static_cast<const engine::RectTransform&>(component.Transform()));
    }
    // A finger goes down and up on `point`; the press lands in the next frame.
    void Tap(glm::vec2 point, int frames = 2) {
        touch.Tap(0, point);
        Frames(frames);
    }
    template <typename T>
    void TapOn(const T& component, int frames = 2) {
        Tap(CentreOf(component), frames);
    }

    // Plays of the button-click sound so far.
    std::size_t ClickSounds() {
        auto& backend = dynamic_cast<engine::audio::NullAudioBackend&>(audio->Backend());
        const auto& clip = settings->AudioClips.at(manager::ESoundName::ButtonClick).Audio;
        std::size_t count = 0;
        for (const auto& play : backend.History()) count += play.Clip == clip;
        return count;
    }
    const std::vector<std::string>& OpenedUrls() {
        return dynamic_cast<engine::device::RecordingUrlOpener&>(device->UrlOpener()).OpenedUrls();
    }

    // The error and exception lines of `log`, but for the advertising service's state lines,
    // which it writes at the error level by design ("Showing Banner", "Rejecting ShowInterstitial: ...").
    static std::vector<std::string> Problems(const engine::LogCapture& log) {
        std::vector<std::string> problems;
        for (const auto& line : log.Lines()) {
            if (line.Level == engine::LogLevel::Info) continue;
            const std::string& text = line.Text;
            if (text.rfind("Showing ", 0) == 0 || text.rfind("Hiding ", 0) == 0 || text.rfind("Rejecting ", 0) == 0)
                continue;
            problems.push_back(text.substr(0, text.find('\n')));
        }
        return problems;
    }

    std::unique_ptr<engine::audio::AudioSystem> audio; // outlives the runtime and its sources
    engine::Runtime runtime;
    std::shared_ptr<Settings> settings;
    engine::device::IPreferenceStore* store = nullptr;
    engine::device::Device* device = nullptr;
    engine::ui::ScriptedPointer touch{engine::Input::For(runtime), engine::PointerKind::Touch};
};

} // namespace zem::quellar::menutest
