/*
 * Readies a runtime for the game: the pieces passed in are checked, moved into the project
 * context's container, and followed by the two installers. Ownership leaves the Platform struct
 * along the way, so the order matters. Whatever still needs a piece has to use it before its
 * pointer is moved, or fetch it from the container afterwards.
 */
#include "content/GameComposition.hpp"

#include "content/ProjectSettings.hpp"
#include "content/scenes/GameScenes.hpp"
#include "content/scenes/PopupTemplates.hpp"
#include "engine/base/Error.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/LocalAdsService.hpp"
#include "engine/services/LocalAnalyticsService.hpp"
#include "engine/services/LocalNotificationService.hpp"
#include "game/installer/ProjectSettingsInstaller.hpp"
#include "game/view/scene/Scenes.hpp"

#include <stdexcept>

namespace zem::quellar::content {

// Install goes first because it throws on a missing piece, and then no scene has been registered
// or requested. The builders are registered before the bootstrap scene is asked for, so that the
// request can find its builder.
void GameComposition::Compose(engine::Runtime& runtime,
                              std::shared_ptr<installer::ProjectContextInstaller::Settings> settings,
                              Platform platform) {
    Install(runtime, std::move(settings), std::move(platform));
    GameScenes::Register(runtime.Scenes());
    runtime.Scenes().LoadSceneAsync(view::scene::Scenes::Bootstrap);
}

void GameComposition::Install(engine::Runtime& runtime,
                              std::shared_ptr<installer::ProjectContextInstaller::Settings> settings,
                              Platform platform) {
    // These three checks stand before the first change to the settings or the container, so a call
    // refused here leaves both as they were.
    if (!platform.Store) throw std::invalid_argument("platform.Store: the preference store is missing");
    if (!platform.Device) throw std::invalid_argument("platform.Device: the device is missing");
    if (!settings) throw std::invalid_argument("settings: the project settings record is missing");
    PopupTemplates::Author(*settings);
    // The gameplay templates live in the holder scene for the run, like the record that names them.
    ProjectSettings::AddGamePlayContent(*settings);
    engine::di::Context& project = runtime.ProjectContext();
    engine::di::DiContainer& container = project.Container();
    container.Bind<engine::device::IPreferenceStore>().FromInstance(std::move(platform.Store));
    // Quitting the app ends the frame loop.
    platform.Device->SetQuitHandler([&runtime] { runtime.RequestQuit(); });
    // The default analytics and ads take the address of the device's reachability, so they are
    // made while platform.Device still owns the device. Moving the unique_ptr further down does
    // not move the device itself.
    if (!platform.Analytics)
        platform.Analytics = std::make_unique<engine::services::LocalAnalyticsService>(
            std::filesystem::path(), engine::services::LocalServicesConfig::AnalyticsSettings{},
            &platform.Device->Reachability());
    if (!platform.Ads)
        platform.Ads = std::make_unique<engine::services::LocalAdsService>(
            runtime, engine::services::LocalServicesConfig::AdsSettings{}, &platform.Device->Reachability());
    // platform.Store has been moved from by now, so the store comes from the container; its
    // binding has to stay above this point.
    if (!platform.Notifications)
        platform.Notifications = std::make_unique<engine::services::LocalNotificationService>(
            container.Resolve<engine::device::IPreferenceStore>());
    container.Bind<engine::device::Device>().FromInstance(std::move(platform.Device));
    container.Bind<engine::services::IAnalyticsService>().FromInstance(std::move(platform.Analytics));
    container.Bind<engine::services::IAdsService>().FromInstance(std::move(platform.Ads));
    container.Bind<engine::services::INotificationService>().FromInstance(std::move(platform.Notifications));
    // The shared pointer is given away only here, after the template steps that dereference it.
    project.AddInstaller(std::make_unique<installer::ProjectSettingsInstaller>(std::move(settings)));
    project.AddInstaller(std::make_unique<installer::ProjectContextInstaller>());
}

} // namespace zem::quellar::content
