#pragma once
// LocalAdsService: the ads-mediation service of this build, without a vendor or a network. It
// behaves as a real one does towards the game: it initialises after a latency, loads an ad after
// a latency (failing while the network is unreachable, or as often as the fill rate says), lets a
// loaded ad expire, and shows ads as real overlays drawn over the game (AdOverlay, AdBanner). All
// events come on the main thread from timers or the overlays, never inside the call that caused
// them. Timings and rates: LocalServicesConfig::AdsSettings, changeable at any time (tests).
//
// The fill rate is applied as a running share, not by chance: with 0.5 every second request
// fills, so runs and tests are repeatable.
#include "engine/device/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/services/IAdsService.hpp"
#include "engine/services/LocalServicesConfig.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine::services {

class AdBanner;
class AdOverlay;

class LocalAdsService final : public IAdsService {
public:
    enum class AdKind { Banner, Interstitial, Rewarded };

    // Overlays are drawn in the runtime's project scene. `reachability` may be null (online).
    LocalAdsService(Runtime& runtime, LocalServicesConfig::AdsSettings settings,
                    const device::IReachability* reachability = nullptr);
    ~LocalAdsService() override;
    LocalAdsService(const LocalAdsService&) = delete;
    LocalAdsService& operator=(const LocalAdsService&) = delete;

    void Initialize(const AdsServiceConfiguration& configuration) override;
    void LoadPlugins(const std::vector<std::string>& bannerAdUnits, const std::vector<std::string>& interstitialAdUnits,
                     const std::vector<std::string>& rewardedVideoAdUnits) override;
    void GrantConsent() override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId, bool shown) override;
    void RequestInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void RequestRewardedVideo(const std::string& adUnitId) override;
    bool HasRewardedVideo(const std::string& adUnitId) const override;
    void ShowRewardedVideo(const std::string& adUnitId) override;

    LocalServicesConfig::AdsSettings& Settings() noexcept { return _settings; }
    // What Initialize was given (the mediated networks with their maps), if it ran.
    const std::optional<AdsServiceConfiguration>& Configuration() const noexcept { return _configuration; }
    bool IsInitialized() const noexcept { return _initialized; }
    ConsentStatus Consent() const noexcept { return _consent; }
    // The full-screen ad on screen, or null.
    AdOverlay* Overlay() const noexcept;
    // Whether a loaded banner is on screen.
    bool IsBannerVisible() const noexcept;
    // Every load the service started, in order: the format and the real time it was asked.
    struct Request {
        AdKind Kind;
        double RealTime;
    };
    const std::vector<Request>& Requests() const noexcept { return _requests; }

private:
    enum class AdState { Empty, Loading, Ready, Showing };
    struct Slot {
        std::string AdUnitId;
        AdState State = AdState::Empty;
        Subscription Timer; // loading, or the expiry of a loaded ad
        float FillCredit = 0.0f;
    };

    bool Knows(const std::vector<std::string>& units, const std::string& adUnitId) const;
    // Whether the next request fills; `credit` carries the running share between requests.
    static bool Fills(float rate, float& credit);
    void Load(Slot& slot, bool rewarded);
    void Expire(Slot& slot, bool rewarded);
    void Show(Slot& slot, bool rewarded);
    void LoadBanner();
    void UpdateBannerView();
    bool Online() const;

    Runtime& _runtime;
    LocalServicesConfig::AdsSettings _settings;
    const device::IReachability* _reachability;
    std::optional<AdsServiceConfiguration> _configuration;
    bool _initialized = false;
    ConsentStatus _consent = ConsentStatus::Unknown;
    std::vector<std::string> _bannerUnits, _interstitialUnits, _rewardedUnits;
    Subscription _initTimer;
    Slot _interstitial;
    Slot _rewarded;
    // Banner.
    std::string _bannerUnit;
    bool _bannerAtTop = false;
    bool _bannerLoaded = false;
    bool _bannerShown = true; // a created banner shows once loaded until hidden
    float _bannerCredit = 0.0f;
    Subscription _bannerTimer;
    AdBanner* _bannerView = nullptr;
    AdOverlay* _overlay = nullptr;
    std::vector<Request> _requests;
};

} // namespace engine::services
