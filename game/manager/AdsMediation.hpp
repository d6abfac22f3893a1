#pragma once
// AdsMediation: the game's contact with the advertising service (banner, interstitials, rewarded
// videos). This part holds the manager's state with its constructor values and the banner calls
// the boot makes; loading and showing ads through a service comes with the advertising service.
// A component on its own object of the project's holder scene, alive for the run.
#include "core/IAdsMediation.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/rx/ReactiveProperty.hpp"

#include <functional>

namespace engine::di {
class SignalBus;
} // namespace engine::di

namespace zem::quellar::model::remote {
class RemoteDataModel;
} // namespace zem::quellar::model::remote

namespace zem::quellar::manager {

class RateTracker;

class AdsMediation final : public engine::Component, public zem::core::IAdsMediation {
public:
    void Construct(RateTracker& rateTracker, engine::di::SignalBus& signalBus,
                   model::remote::RemoteDataModel& remoteDataModel);

    // Height reserved for the banner, in canvas units; 0 while no banner is loaded.
    engine::ReactiveProperty<float> BannerHeight{0.0f};
    // Cleared by the first interstitial request of the run.
    bool FirstTime = true;
    float interstitialCooldown = 30.0f;
    float defaultAdInterval = 30.0f;
    float adIntervalChange = 0.0f;
    float maxCooldown = 0.0f;
    bool resetCooldown = false;
    std::function<void()> onRewardedCompleted;

    // Makes the banner visible / invisible; each writes an error-level line ("Showing Banner",
    // "Hiding Banner"), as the service's state changes are logged.
    void ShowBanner();
    void HideBanner();
    bool IsBannerShown() const noexcept { return _bannerShown; }

private:
    RateTracker* _rateTracker = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
    bool _bannerShown = false;
};

} // namespace zem::quellar::manager
