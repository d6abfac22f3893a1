#pragma once
// IAdsService: an ads-mediation service as the game sees one: banner, interstitial and rewarded
// formats, each through an ad unit identifier; consent; and the service's events. Events are
// delivered on the main thread, after the call that caused them has returned. Main thread only.
#include "engine/services/ServiceEvent.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine::services {

enum class AdsLogLevel { Debug, Info, None };
enum class BannerPosition { TopCenter, BottomCenter };
enum class ConsentStatus { Unknown, Denied, DoNotTrack, PotentialWhitelist, Consented };
const char* ToString(ConsentStatus status) noexcept;

// One mediated network with its own settings (for example "npa" = "1": non-personalised ads).
struct MediatedNetwork {
    std::string Name;
    std::map<std::string, std::string> Configuration;
};

struct AdsServiceConfiguration {
    std::string AdUnitId;
    AdsLogLevel LogLevel = AdsLogLevel::Info;
    std::vector<MediatedNetwork> MediatedNetworks;
};

class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual void Initialize(const AdsServiceConfiguration& configuration) = 0;
    virtual void LoadPlugins(const std::vector<std::string>& bannerAdUnits,
                             const std::vector<std::string>& interstitialAdUnits,
                             const std::vector<std::string>& rewardedVideoAdUnits) = 0;
    // Consent given through the service's partner interface (no dialog is shown).
    virtual void GrantConsent() = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId, bool shown) = 0;

    virtual void RequestInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId) = 0;

    // Service events (the identifier is the ad unit's).
    ServiceEvent<const std::string&> OnSdkInitializedEvent;
    ServiceEvent<ConsentStatus, ConsentStatus, bool> OnConsentStatusChangedEvent;
    ServiceEvent<> OnConsentDialogLoadedEvent;
    ServiceEvent<const std::string&> OnConsentDialogFailedEvent;
    ServiceEvent<> OnConsentDialogShownEvent;

    ServiceEvent<const std::string&, float> OnAdLoadedEvent; // banner; height in the service's units
    ServiceEvent<const std::string&, const std::string&> OnAdFailedEvent;
    ServiceEvent<const std::string&> OnAdClickedEvent;
    ServiceEvent<const std::string&> OnAdExpandedEvent;
    ServiceEvent<const std::string&> OnAdCollapsedEvent;

    ServiceEvent<const std::string&> OnInterstitialLoadedEvent;
    ServiceEvent<const std::string&, const std::string&> OnInterstitialFailedEvent;
    ServiceEvent<const std::string&> OnInterstitialShownEvent;
    ServiceEvent<const std::string&> OnInterstitialClickedEvent;
    ServiceEvent<const std::string&> OnInterstitialDismissedEvent;
    ServiceEvent<const std::string&> OnInterstitialExpiredEvent;

    ServiceEvent<const std::string&> OnRewardedVideoLoadedEvent;
    ServiceEvent<const std::string&, const std::string&> OnRewardedVideoFailedEvent;
    ServiceEvent<const std::string&> OnRewardedVideoExpiredEvent;
    ServiceEvent<const std::string&> OnRewardedVideoShownEvent;
    ServiceEvent<const std::string&> OnRewardedVideoClickedEvent;
    ServiceEvent<const std::string&, const std::string&> OnRewardedVideoFailedToPlayEvent;
    ServiceEvent<const std::string&, const std::string&, float> OnRewardedVideoReceivedRewardEvent;
    ServiceEvent<const std::string&> OnRewardedVideoClosedEvent;
    ServiceEvent<const std::string&> OnRewardedVideoLeavingApplicationEvent;
};

} // namespace engine::services
