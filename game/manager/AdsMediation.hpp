#pragma once
// AdsMediation: the game's contact with the ads-mediation service (banner, interstitials,
// rewarded videos). It initialises the service with the stored consent, keeps one interstitial
// and one rewarded video loaded (retrying after failures and while offline), publishes the
// banner's height so screens stay clear of it, and decides whether an interstitial may show now
// (the first request of a run is skipped, the rating request may take the slot, and a growing
// cool-down measured in real time holds them apart). While a full-screen ad is up the game's own
// time and sound are paused. A component on its own object of the project's holder scene.
//
// Ad unit identifiers are settings of the project (model::data::ProjectSettingsRecord).
#include "core/IAdsMediation.hpp"
#include "core/IProjectSettings.hpp"
#include "engine/device/Fwd.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "engine/rx/ReactiveProperty.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/services/Fwd.hpp"
#include "game/manager/Fwd.hpp"
#include "game/model/remote/Fwd.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zem::quellar::manager {

class AdsMediation final : public engine::Component, public zem::core::IAdsMediation {
public:
    static constexpr const char* ConsentKey = "ConsentValue";
    // The height a loaded banner takes, in the canvas units of the screen layouts (1080 x 1920).
    static constexpr float LoadedBannerHeight = 150.0f;
    static constexpr float OfflineInterstitialRetrySeconds = 3.0f;
    static constexpr float OfflineRewardedRetrySeconds = 1.0f;
    static constexpr float FailedLoadRetrySeconds = 5.0f;

    void Construct(RateTracker& rateTracker, engine::di::SignalBus& signalBus,
                   model::remote::RemoteDataModel& remoteDataModel, engine::services::IAdsService& adsService,
                   engine::device::Device& device, engine::device::IPreferenceStore& store,
                   const zem::core::IProjectSettings& settings);

    // Subscribes the handlers to the service's events (at creation).
    void Awake() override;
    // Initialises the service with the stored consent (the first frame).
    void Start() override;
    void OnDestroy() override;
    // While a full-screen ad is up: keeps the game's time and sound paused, also when game code
    // sets its own time scale meanwhile (that scale is the one restored when the ad closes).
    void Update() override;

    // Height reserved for the banner, in canvas units; 0 while no banner is loaded.
    engine::ReactiveProperty<float> BannerHeight{0.0f};
    // Cleared by the first interstitial request of the run.
    bool FirstTime = true;
    float interstitialCooldown = 30.0f;
    float defaultAdInterval = 30.0f;
    float adIntervalChange = 0.0f;
    float maxCooldown = 0.0f;
    bool resetCooldown = false;
    // What runs when the current rewarded video grants its reward; may be none. Run once at most:
    // taken when it runs, and dropped when the video closes.
    std::function<void()> onRewardedCompleted;

    // An interstitial at a natural break: skipped the first time in a run, replaced by the rating
    // request when the tracker wants to ask, held back by the cool-down.
    void ShowInterstitial();
    // The bounded cool-down rule and no other test.
    void ShowTestInterstitial();
    bool IsRewardedReady();
    // Shows a rewarded video, or asks for one when none is loaded. `onComplete` (may be empty)
    // runs when the service grants the reward; the caller is told nothing else (the death screen
    // passes none: its respawn does not wait for the video).
    void ShowRewarded(std::function<void()> onComplete = {});
    void RequestInterstitial();
    void RequestRewarded();
    void RequestTopBanner();
    void RequestBottomBanner();
    // Make the banner visible / invisible; each writes an error-level line ("Showing Banner",
    // "Hiding Banner"), as the service's state changes are logged.
    void ShowBanner();
    void HideBanner();
    bool IsBannerShown() const noexcept { return _bannerShown; }

    bool IsInterstitialAvailable() const noexcept { return _interstitialAvailable; }
    double LastInterstitialTime() const noexcept { return _lastInterstitialTime; }
    // Whether a full-screen ad holds the game paused now.
    bool IsGamePausedByAd() const noexcept { return _pausedByAd; }

    const std::string& BannerAdUnit() const { return _bannerAdUnits.front(); }
    const std::string& InterstitialAdUnit() const { return _interstitialAdUnits.front(); }
    const std::string& RewardedAdUnit() const { return _rewardedVideoAdUnits.front(); }

private:
    void OnSdkInitializedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent();
    void OnInterstitialDismissedEvent();
    void OnRewardedVideoFailedEvent();
    void OnRewardedVideoReceivedRewardEvent();
    void PauseGame();
    void ResumeGame();
    static std::string FirstOf(const std::vector<std::string>& units, const char* what);

    RateTracker* _rateTracker = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
    engine::services::IAdsService* _ads = nullptr;
    engine::device::Device* _device = nullptr;
    engine::device::IPreferenceStore* _store = nullptr;
    bool _interstitialAvailable = false;
    double _lastInterstitialTime = -99999.0;
    std::vector<std::string> _bannerAdUnits;
    std::vector<std::string> _interstitialAdUnits;
    std::vector<std::string> _rewardedVideoAdUnits;
    bool _bannerShown = false;
    bool _pausedByAd = false;
    float _timeScaleBeforeAd = 1.0f;
    engine::CompositeDisposable _serviceEvents;
    // The delayed requests (offline retries and the timed routines after a failure).
    engine::Subscription _interstitialRetry;
    engine::Subscription _rewardedRetry;
};

} // namespace zem::quellar::manager
