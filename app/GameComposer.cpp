#include "app/GameComposer.hpp"

#include "content/ContentLoader.hpp"
#include "content/GameComposition.hpp"
#include "content/LevelStart.hpp"
#include "content/ProjectSettings.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/DataFolder.hpp"
#include "engine/device/DataFolderLock.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/device/FixedReachability.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/LocalAdsService.hpp"
#include "engine/services/LocalAnalyticsService.hpp"
#include "engine/services/LocalNotificationService.hpp"
#include "engine/services/LocalServicesConfig.hpp"

#include <filesystem>
#include <memory>

namespace app {

void GameComposer::Compose(engine::Runtime& runtime, const AppOptions& options) {
    // One game per data folder; the lock lives as long as the project container, and is taken
    // before anything (the store, the sound cache) touches the folder.
    auto lock = std::make_unique<engine::device::DataFolderLock>(options.DataDir);
    // Without the lock two games could write one store: refuse to start (fail closed).
    if (!lock->Held()) throw engine::Error(lock->Problem());
    runtime.ProjectContext().Container().Bind<engine::device::DataFolderLock>().FromInstance(std::move(lock));

    // Owned by the project container, which outlives every object of the run (the bus sources
    // of the audio manager included).
    auto audio = engine::audio::AudioSystem::Open(options.Headless ? engine::audio::AudioDevice::Null
                                                                   : engine::audio::AudioDevice::Auto);
    audio->FollowRuntime(runtime);
    runtime.ProjectContext().Container().Bind<engine::audio::AudioSystem>().FromInstance(std::move(audio));

    // The sounds are made when first played (never on a silent device) and kept in the data
    // folder where it holds caches; the library lives for the run, as its clips do.
    auto sounds = std::make_unique<zem::quellar::content::SoundLibrary>(
        engine::device::DataFolderHoldsCaches() ? std::filesystem::path(options.DataDir) / "sounds"
                                                : std::filesystem::path());
    const zem::quellar::content::ContentLoader loader;
    auto settings = zem::quellar::content::ProjectSettings::Load(loader, *sounds);
    runtime.ProjectContext().Container().Bind<zem::quellar::content::SoundLibrary>().FromInstance(std::move(sounds));

    // How the local services behave (services.json of the data folder; defaults without one).
    const auto services = engine::services::LocalServicesConfig::Load(options.DataDir);

    zem::quellar::content::GameComposition::Platform platform;
    platform.Store = std::make_unique<engine::device::PreferenceStore>(options.DataDir);
    auto backends =
        options.Headless ? engine::device::Device::HeadlessBackends() : engine::device::Device::PlatformBackends();
    if (services.Reachable)
        backends.Reachability = std::make_unique<engine::device::FixedReachability>(*services.Reachable);
    platform.Device =
        std::make_unique<engine::device::Device>(std::move(backends), engine::device::DeviceInfo::Query());
    const engine::device::IReachability* reachability = &platform.Device->Reachability();
    platform.Analytics =
        std::make_unique<engine::services::LocalAnalyticsService>(options.DataDir, services.Analytics, reachability);
    platform.Ads = std::make_unique<engine::services::LocalAdsService>(runtime, services.Ads, reachability);
    platform.Notifications = std::make_unique<engine::services::LocalNotificationService>(*platform.Store);
    zem::quellar::content::GameComposition::Compose(runtime, std::move(settings), std::move(platform));
    if (!options.Level.empty()) {
        std::string error;
        if (const auto choice = zem::quellar::content::LevelStart::Parse(options.Level, error))
            zem::quellar::content::LevelStart::Install(runtime, *choice);
    }
}

} // namespace app
