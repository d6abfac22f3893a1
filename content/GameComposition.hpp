#pragma once
// GameComposition: how a run of the game is put together, for the app and for whole-game tests.
// Binds the platform pieces (the preference store, the device, the services) in the project context, adds the
// game's project installers (settings first, then ProjectContextInstaller), registers the scene
// builders and asks for "bootstrap", the first scene, to be loaded. Call before the project
// context starts (Runtime::StartProject or the first frame).
#include "engine/device/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/services/IAdsService.hpp"
#include "engine/services/IAnalyticsService.hpp"
#include "engine/services/INotificationService.hpp"
#include "game/installer/ProjectContextInstaller.hpp"

#include <memory>

namespace zem::quellar::content {

class GameComposition {
public:
    struct Platform {
        std::unique_ptr<engine::device::IPreferenceStore> Store;
        std::unique_ptr<engine::device::Device> Device;
        // The services behind the managers; those left empty are the local ones with their
        // default behaviour (analytics kept in memory, ads over the device's reachability).
        std::unique_ptr<engine::services::IAnalyticsService> Analytics;
        std::unique_ptr<engine::services::IAdsService> Ads;
        std::unique_ptr<engine::services::INotificationService> Notifications;
    };

    // Install, then the scene builders and the load of "bootstrap".
    static void Compose(engine::Runtime& runtime,
                        std::shared_ptr<installer::ProjectContextInstaller::Settings> settings, Platform platform);
    // Only the project context: the platform bindings and the two project installers.
    static void Install(engine::Runtime& runtime,
                        std::shared_ptr<installer::ProjectContextInstaller::Settings> settings, Platform platform);
};

} // namespace zem::quellar::content
