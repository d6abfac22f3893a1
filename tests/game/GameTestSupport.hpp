#pragma once
// A project context of the game without scenes: the authored settings of content/data (with the
// synthesised sounds, built once per test process), an in-memory preference store unless one is
// given, a headless device whose vibrations are counted and whose network is a switch (online), the
// local services (analytics in memory unless a data folder is given), and a silent sound device.
//
//     zem::quellar::gametest::GameProject game;
//     auto& model = game.Resolve<RemoteDataModel>();
#include "content/ContentLoader.hpp"
#include "content/GameComposition.hpp"
#include "content/ProjectSettings.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/FixedReachability.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/LocalAnalyticsService.hpp"
#include "game/installer/ProjectContextInstaller.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace zem::quellar::gametest {

using Settings = installer::ProjectContextInstaller::Settings;

// The authored settings record, fresh (its maps not yet filled).
inline std::shared_ptr<Settings> LoadSettings() {
    static content::SoundLibrary sounds;
    return content::ProjectSettings::Load(content::ContentLoader(), sounds);
}

class GameProject {
public:
    // `adjust` may change the settings record before the project context installs.
    explicit GameProject(const std::function<void(Settings&)>& adjust = {},
                         std::unique_ptr<engine::device::IPreferenceStore> preferences = nullptr,
                         const std::filesystem::path& dataFolder = {})
        : audio(engine::audio::AudioSystem::Open(engine::audio::AudioDevice::Null)),
          settings(LoadSettings()) {
        if (adjust) adjust(*settings);
        audio->FollowRuntime(runtime);
        if (!preferences) preferences = std::make_unique<engine::device::PreferenceStore>();
        store = preferences.get();
        engine::device::Device::Backends backends;
        auto recording = std::make_unique<engine::device::RecordingVibrator>();
        vibrator = recording.get();
        backends.Vibrator = std::move(recording);
        // Online unless a test says otherwise (the machine's own network must not matter).
        auto network = std::make_unique<engine::device::FixedReachability>(true);
        reachability = network.get();
        backends.Reachability = std::move(network);
        content::GameComposition::Platform platform;
        platform.Store = std::move(preferences);
        platform.Device = std::make_unique<engine::device::Device>(std::move(backends), engine::device::DeviceInfo{});
        // Analytics lines and remote values in `dataFolder` when one is given.
        if (!dataFolder.empty())
            platform.Analytics = std::make_unique<engine::services::LocalAnalyticsService>(
                dataFolder, engine::services::LocalServicesConfig::AnalyticsSettings{}, reachability);
        content::GameComposition::Install(runtime, settings, std::move(platform));
        runtime.StartProject();
    }

    template <typename T>
    T& Resolve() {
        return runtime.ProjectContext().Container().Resolve<T>();
    }
    engine::di::SignalBus& Signals() { return runtime.ProjectContext().Signals(); }

    // Declared first: the sound device outlives the runtime and the sources it holds.
    std::unique_ptr<engine::audio::AudioSystem> audio;
    engine::Runtime runtime;
    std::shared_ptr<Settings> settings;
    engine::device::IPreferenceStore* store = nullptr;
    engine::device::RecordingVibrator* vibrator = nullptr;
    engine::device::FixedReachability* reachability = nullptr;
};

} // namespace zem::quellar::gametest
