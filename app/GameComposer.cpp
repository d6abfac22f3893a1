#include "app/GameComposer.hpp"

#include "content/ContentLoader.hpp"
#include "content/GameComposition.hpp"
#include "content/ProjectSettings.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Runtime.hpp"

namespace app {

void GameComposer::Compose(engine::Runtime& runtime, const AppOptions& options) {
    // Owned by the project container, which outlives every object of the run (the bus sources
    // of the audio manager included).
    auto audio = engine::audio::AudioSystem::Open(options.Headless ? engine::audio::AudioDevice::Null
                                                                   : engine::audio::AudioDevice::Auto);
    audio->FollowRuntime(runtime);
    runtime.ProjectContext().Container().Bind<engine::audio::AudioSystem>().FromInstance(std::move(audio));

    zem::quellar::content::SoundLibrary sounds;
    const zem::quellar::content::ContentLoader loader;
    auto settings = zem::quellar::content::ProjectSettings::Load(loader, sounds);

    zem::quellar::content::GameComposition::Platform platform;
    platform.Store = std::make_unique<engine::device::PreferenceStore>(options.DataDir);
    platform.Device = options.Headless ? std::make_unique<engine::device::Device>()
                                       : std::make_unique<engine::device::Device>(
                                             engine::device::Device::PlatformBackends(), engine::device::DeviceInfo::Query());
    zem::quellar::content::GameComposition::Compose(runtime, std::move(settings), std::move(platform));
}

} // namespace app
