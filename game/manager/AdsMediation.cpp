/*
 * Turns the events of an ads service into banner, interstitial and rewarded-video state, and
 * decides when a full-screen ad may appear. Construct must run first, then Awake subscribes the
 * handlers, and Start initialises the service, whose initialised event begins the first loads.
 * From there failed, expired and closed ads lead back to the request methods, directly or through
 * a real-time timer. The shown handlers freeze time and sound under one pause flag, which the
 * closing handlers and OnDestroy release. Interstitials and rewarded videos both write the
 * timestamp that the interstitial cool-down is measured from.
 */
#include "game/manager/AdsMediation.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/services/IAdsService.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"
#include "game/signal/AppReviewSignal.hpp"
#include "game/signal/LogEventSignal.hpp"

#include <iterator>
#include <map>

namespace zem::quellar::manager {

using engine::Log;
using engine::services::ConsentStatus;

namespace {

// The mediated networks, in the order the service is given them. The second serves
// personalised ads only with consent on record (its "npa" entry).
constexpr const char* MediatedNetworkNames[] = {"HouseAds",      "DisplayExchange", "VideoNetwork",
                                                "NativeNetwork", "PlayableNetwork", "RewardedNetwork"};

} // namespace

// Throws on an empty list so that a missing ad unit shows up during Construct. The ad unit
// accessors call front() on the stored lists, which would be undefined on an empty vector.
std::string AdsMediation::FirstOf(const std::vector<std::string>& units, const char* what) {
    if (units.empty()) throw engine::Error(fmt::format("AdsMediation: the project settings list no {0} ad unit", what));
    return units.front();
}

void AdsMediation::Construct(RateTracker& rateTracker, engine::di::SignalBus& signalBus,
                             model::remote::RemoteDataModel& remoteDataModel, engine::services::IAdsService& adsService,
                             engine::device::Device& device, engine::device::IPreferenceStore& store,
                             const zem::core::IProjectSettings& settings) {
    _rateTracker = &rateTracker;
    _signalBus = &signalBus;
    _remoteDataModel = &remoteDataModel;
    _ads = &adsService;
    _device = &device;
    _store = &store;
    const auto& record = settings.As<model::data::ProjectSettingsRecord>();
    // Each list keeps just the first authored unit, so further units in the settings record have
    // no effect, and LoadPlugins later receives one unit per ad kind.
    _bannerAdUnits = {FirstOf(record.BannerAdUnits, "banner")};
    _interstitialAdUnits = {FirstOf(record.InterstitialAdUnits, "interstitial")};
    _rewardedVideoAdUnits = {FirstOf(record.RewardedVideoAdUnits, "rewarded video")};
}

void AdsMediation::Awake() {
    // Subscribing here, ahead of Start, means the handlers are in place before Initialize can
    // raise its first event.
    if (_ads == nullptr) throw engine::Error("AdsMediation has no ads service (Construct was not called)");
    auto& ads = *_ads;
    auto add = [this](engine::Subscription s) { _serviceEvents.Add(std::move(s)); };
    add(ads.OnSdkInitializedEvent.AddListener([this](const std::string& id) { OnSdkInitializedEvent(id); }));
    add(ads.OnConsentStatusChangedEvent.AddListener([this](ConsentStatus old, ConsentStatus now, bool personalInfoOk) {
        // Stores 1 for Consented and 0 for any other status. Start reads this key when it builds
        // the configuration, so a change made now reaches the network settings the next time Start
        // runs.
        _store->SetInt(ConsentKey, now == ConsentStatus::Consented ? 1 : 0);
        _store->Save();
        Log::Info("OnConsetStatusChangedEvent: old={0} new={1} personalInfoOk={2}", engine::services::ToString(old),
                  engine::services::ToString(now), personalInfoOk ? "True" : "False");
    }));
    add(ads.OnConsentDialogLoadedEvent.AddListener([] { Log::Info("OnConsentDialogLoadedEvent: dialog loaded"); }));
    add(ads.OnConsentDialogFailedEvent.AddListener(
        [](const std::string& error) { Log::Info("OnConsentDialogFailedEvent: {0}", error); }));
    add(ads.OnConsentDialogShownEvent.AddListener([] { Log::Info("OnConsentDialogShownEvent: dialog shown"); }));

    // Banner.
    add(ads.OnAdLoadedEvent.AddListener([this](const std::string& id, float height) {
        // Reserves the fixed layout height; the height reported by the service is logged and not
        // used for the layout.
        BannerHeight.SetValue(LoadedBannerHeight);
        Log::Info("OnAdLoadedEvent: {0} height: {1}", id, height);
    }));
    add(ads.OnAdFailedEvent.AddListener([this](const std::string& id, const std::string&) {
        BannerHeight.SetValue(0.0f);
        Log::Info("OnAdFailedEvent: {0}", id);
        RequestBottomBanner();
    }));
    add(ads.OnAdClickedEvent.AddListener([](const std::string& id) { Log::Info("OnAdClickedEvent: {0}", id); }));
    add(ads.OnAdExpandedEvent.AddListener([](const std::string& id) { Log::Info("OnAdExpandedEvent: {0}", id); }));
    add(ads.OnAdCollapsedEvent.AddListener([this](const std::string& id) {
        Log::Info("OnAdCollapsedEvent: {0}", id);
        RequestBottomBanner();
    }));

    // Interstitial.
    add(ads.OnInterstitialLoadedEvent.AddListener([this](const std::string& id) {
        // This flag, and not a query to the service, is what the show methods test. It is set here
        // and cleared on failure, dismissal and expiry.
        _interstitialAvailable = true;
        Log::Info("OnInterstitialLoadedEvent: {0}", id);
    }));
    add(ads.OnInterstitialFailedEvent.AddListener(
        [this](const std::string&, const std::string&) { OnInterstitialFailedEvent(); }));
    add(ads.OnInterstitialShownEvent.AddListener([this](const std::string&) {
        Log::Info("************INTERSTITIAL SUCCESS************");
        PauseGame();
    }));
    add(ads.OnInterstitialClickedEvent.AddListener([this](const std::string&) {
        Log::Info("************ INTERSTITIAL CLICKED**********");
        _signalBus->Fire(installer::LogEventSignal{EAnalyticEvent::InterstitialClick});
    }));
    add(ads.OnInterstitialDismissedEvent.AddListener([this](const std::string&) { OnInterstitialDismissedEvent(); }));
    add(ads.OnInterstitialExpiredEvent.AddListener([this](const std::string& id) {
        Log::Info("OnInterstitialExpiredEvent: {0}", id);
        _interstitialAvailable = false;
        RequestInterstitial();
    }));

    // Rewarded video.
    add(ads.OnRewardedVideoLoadedEvent.AddListener(
        [](const std::string&) { Log::Info("*************REWARDED VIDEO READY********** :"); }));
    add(ads.OnRewardedVideoFailedEvent.AddListener(
        [this](const std::string&, const std::string&) { OnRewardedVideoFailedEvent(); }));
    add(ads.OnRewardedVideoExpiredEvent.AddListener([this](const std::string& id) {
        RequestRewarded();
        Log::Info("OnRewardedVideoExpiredEvent: {0}", id);
    }));
    add(ads.OnRewardedVideoShownEvent.AddListener([this](const std::string&) {
        Log::Info("*************REWARDED VIDEO SHOWN**********");
        PauseGame();
    }));
    add(ads.OnRewardedVideoClickedEvent.AddListener([this](const std::string&) {
        Log::Info("*************REWARDED VIDEO CLICKED**********");
        _signalBus->Fire(installer::LogEventSignal{EAnalyticEvent::RewardedClick});
    }));
    // The callback is passed by value, so ShowRewarded gets a copy and stores it back unchanged,
    // and the player's pending reward survives the second attempt. If no video is loaded, that
    // call ends in a new request instead.
    add(ads.OnRewardedVideoFailedToPlayEvent.AddListener(
        [this](const std::string&, const std::string&) { ShowRewarded(onRewardedCompleted); }));
    add(ads.OnRewardedVideoReceivedRewardEvent.AddListener(
        [this](const std::string&, const std::string&, float) { OnRewardedVideoReceivedRewardEvent(); }));
    // Time and sound come back first, then the next video is requested.
    add(ads.OnRewardedVideoClosedEvent.AddListener([this](const std::string&) {
        ResumeGame();
        RequestRewarded();
        Log::Info("*************REWARDED VIDEO CLOSED**********");
        // A video closed before its reward pays nothing later.
        onRewardedCompleted = nullptr;
    }));
    add(ads.OnRewardedVideoLeavingApplicationEvent.AddListener(
        [](const std::string& id) { Log::Info("OnRewardedVideoLeavingApplicationEvent: {0}", id); }));
}

void AdsMediation::Start() {
    // A store without the key reads as 0, the same as refused consent, so a first run starts with
    // "npa" set to "1".
    const int32_t consent = _store->GetInt(ConsentKey, 0);
    engine::services::AdsServiceConfiguration configuration;
    configuration.AdUnitId = BannerAdUnit();
    configuration.LogLevel = engine::services::AdsLogLevel::Info;
    // Non-personalised ads unless consent is on record.
    static const std::map<std::string, std::string> Personalised{{"npa", "0"}}, NonPersonalised{{"npa", "1"}};
    for (std::size_t i = 0; i < std::size(MediatedNetworkNames); ++i) {
        engine::services::MediatedNetwork network;
        network.Name = MediatedNetworkNames[i];
        // Index 1 is the one network that receives a configuration here. The test ties the consent
        // entry to the order of MediatedNetworkNames, so reordering that array moves the entry to
        // another network.
        if (i == 1) network.Configuration = consent == 1 ? Personalised : NonPersonalised;
        configuration.MediatedNetworks.push_back(std::move(network));
    }
    _ads->Initialize(configuration);
    _ads->LoadPlugins(_bannerAdUnits, _interstitialAdUnits, _rewardedVideoAdUnits);
}

// The handlers and both timers capture this, so they are released before the component goes away.
// ResumeGame then covers destruction during an ad, which would otherwise leave the time scale at
// 0.
void AdsMediation::OnDestroy() {
    _serviceEvents.Dispose();
    _interstitialRetry.Dispose();
    _rewardedRetry.Dispose();
    ResumeGame();
}

void AdsMediation::OnSdkInitializedEvent(const std::string& adUnitId) {
    Log::Info("OnSdkInitializedEvent: {0}", adUnitId);
    _ads->GrantConsent();
    RequestRewarded();
    RequestInterstitial();
    RequestBottomBanner();
}

// --- Banner ---

void AdsMediation::RequestTopBanner() {
    _ads->CreateBanner(BannerAdUnit(), engine::services::BannerPosition::TopCenter);
}

void AdsMediation::RequestBottomBanner() {
    _ads->CreateBanner(BannerAdUnit(), engine::services::BannerPosition::BottomCenter);
}

void AdsMediation::ShowBanner() {
    Log::Error("Showing Banner");
    // Records the visibility last asked for; it does not tell whether a banner is loaded.
    _bannerShown = true;
    _ads->ShowBanner(BannerAdUnit(), true);
}

void AdsMediation::HideBanner() {
    Log::Error("Hiding Banner");
    _bannerShown = false;
    _ads->ShowBanner(BannerAdUnit(), false);
}

// --- Interstitial ---

void AdsMediation::RequestInterstitial() {
    if (!_device->IsNetworkReachable()) {
        // While offline the method reschedules itself every 3 seconds, and the first call that
        // finds a network goes on to the request.
        _interstitialRetry = engine::Timers::After(
            OfflineInterstitialRetrySeconds, [this] { RequestInterstitial(); }, engine::TimeKind::Real);
        return;
    }
    // Skips the request when an interstitial is already loaded, so startup, dismissal, expiry and
    // the timers can all call this method without coordinating.
    if (!_ads->IsInterstitialReady(InterstitialAdUnit())) _ads->RequestInterstitial(InterstitialAdUnit());
}

void AdsMediation::OnInterstitialFailedEvent() {
    _interstitialAvailable = false;
    // waitRequestInterstitial: on real time, so a failure during a paused game still retries.
    _interstitialRetry = engine::Timers::After(
        FailedLoadRetrySeconds, [this] { RequestInterstitial(); }, engine::TimeKind::Real);
}

void AdsMediation::OnInterstitialDismissedEvent() {
    Log::Info("************INTERSTITIAL CLOSED************");
    // The cool-down runs from the moment the ad closes, not from when it opened, so time spent
    // looking at the ad does not count towards it.
    _lastInterstitialTime = engine::Time::RealtimeSinceStartup();
    _interstitialAvailable = false;
    ResumeGame();
    RequestInterstitial();
}

// The order of the tests matters. The first call of a run ends before the rating tracker is asked,
// and a rating request goes ahead of the cool-down test, so it can appear even while interstitials
// are held back.
void AdsMediation::ShowInterstitial() {
    if (FirstTime) {
        FirstTime = false;
        Log::Error("Rejecting ShowInterstitial: FirstTime");
        return;
    }
    if (_rateTracker->Check()) {
        Log::Error("App Reviewing.");
        _signalBus->TryFire(installer::AppReviewSignal{});
        return;
    }
    Log::Info("SHOW ADS");
    // With a cool-down of 30 and an ad closed at 100 s, a call at 129 s is rejected and one at 130
    // s passes. The initial timestamp of -99999 lets an early call through when no ad has closed
    // yet.
    if (engine::Time::RealtimeSinceStartup() - _lastInterstitialTime < static_cast<double>(interstitialCooldown)) {
        Log::Error("Rejecting ShowInterstitial: Cool Down Time.");
        return;
    }
    if (_interstitialAvailable) {
        // Raised before showing, so the longer wait applies to the next ad: with adIntervalChange
        // at 5, a cool-down of 30 becomes 35.
        interstitialCooldown += adIntervalChange;
        _ads->ShowInterstitial(InterstitialAdUnit());
    } else {
        Log::Error("*******************INTERSTITIAL NOT READY*******************");
        RequestInterstitial();
    }
}

void AdsMediation::ShowTestInterstitial() {
    if (_interstitialAvailable) {
        interstitialCooldown += adIntervalChange;
        // With a cool-down of 50, a change of 20 and a maximum of 60, the sum of 70 exceeds the
        // limit, so it falls back to defaultAdInterval when resetCooldown is set and is clamped to
        // 60 otherwise. A sum of exactly 60 is kept.
        if (interstitialCooldown > maxCooldown) interstitialCooldown = resetCooldown ? defaultAdInterval : maxCooldown;
        _ads->ShowInterstitial(InterstitialAdUnit());
    } else {
        Log::Info("*******************INTERSTITIAL NOT READY*******************");
        RequestInterstitial();
    }
}

// --- Rewarded video ---

void AdsMediation::RequestRewarded() {
    if (!_device->IsNetworkReachable()) {
        _rewardedRetry = engine::Timers::After(
            OfflineRewardedRetrySeconds, [this] { RequestRewarded(); }, engine::TimeKind::Real);
        return;
    }
    if (!_ads->HasRewardedVideo(RewardedAdUnit())) _ads->RequestRewardedVideo(RewardedAdUnit());
}

bool AdsMediation::IsRewardedReady() {
    const bool ready = _ads->HasRewardedVideo(RewardedAdUnit());
    Log::Info("*******REWARDED READY: {0}", ready ? "True" : "False");
    return ready;
}

void AdsMediation::ShowRewarded(std::function<void()> onComplete) {
    // Replaces any earlier callback, also with an empty one, so a reward belongs to the latest
    // call. It is stored before the readiness test and therefore stays in place when no video is
    // loaded, until another call, a reward or a close replaces or clears it.
    onRewardedCompleted = std::move(onComplete);
    if (_ads->HasRewardedVideo(RewardedAdUnit())) {
        Log::Info("************ SHOWING REWARDED*************");
        _ads->ShowRewardedVideo(RewardedAdUnit());
    } else {
        RequestRewarded();
        Log::Info("************ REWARDED NOT LOADED*************");
    }
}

void AdsMediation::OnRewardedVideoFailedEvent() {
    // waitRequestRewarded.
    _rewardedRetry = engine::Timers::After(
        FailedLoadRetrySeconds, [this] { RequestRewarded(); }, engine::TimeKind::Real);
}

void AdsMediation::OnRewardedVideoReceivedRewardEvent() {
    // A granted reward restarts the interstitial cool-down too, so a player who has just watched a
    // video is not shown an interstitial straight after it.
    _lastInterstitialTime = engine::Time::RealtimeSinceStartup();
    RequestRewarded();
    Log::Info("*************REWARDED VIDEO REWARDED**********");
    if (onRewardedCompleted) {
        // The reward is granted once; a later failed-to-play retry must not pay again.
        auto reward = std::move(onRewardedCompleted);
        // Cleared before the call, not after: the callback may itself call ShowRewarded, and
        // clearing afterwards would drop the new callback stored there. The explicit null is
        // needed because a moved-from std::function has an unspecified state.
        onRewardedCompleted = nullptr;
        reward();
    }
}

// --- Pausing the game under a full-screen ad ---

void AdsMediation::PauseGame() {
    // A second shown event must not get past this point. It would save the frozen scale of 0 as
    // the one to restore, and the game would stay stopped after the ad.
    if (_pausedByAd) return;
    _pausedByAd = true;
    _timeScaleBeforeAd = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    if (auto* audio = engine::audio::AudioSystem::Current()) audio->SetPaused(true);
}

void AdsMediation::Update() {
    if (!_pausedByAd) return;
    // A non-zero scale here means that game code changed it during the ad. If a slow-motion effect
    // sets 0.5, that value is remembered, the scale returns to 0, and ResumeGame later restores
    // 0.5.
    if (engine::Time::TimeScale() != 0.0f) {
        _timeScaleBeforeAd = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    }
    if (auto* audio = engine::audio::AudioSystem::Current(); audio != nullptr && !audio->Paused())
        audio->SetPaused(true);
}

void AdsMediation::ResumeGame() {
    // Does nothing unless an ad holds the pause, so callers such as OnDestroy can call it at any
    // time without overwriting a time scale chosen by the game.
    if (!_pausedByAd) return;
    _pausedByAd = false;
    engine::Time::SetTimeScale(_timeScaleBeforeAd);
    if (auto* audio = engine::audio::AudioSystem::Current()) audio->SetPaused(false);
}

} // namespace zem::quellar::manager
