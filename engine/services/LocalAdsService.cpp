/*
 * Simulates ad loading and showing with timers, one slot for each full-screen format and separate
 * state for a single banner. A slot goes from Empty through Loading and Ready to Showing and back
 * to Empty when its load fails, its ad expires or its overlay closes. Load, Expire and Show serve
 * both formats, with a flag choosing the events. Initialize and LoadPlugins have to come before a
 * load's timer ends, or that load fails. The full-screen formats share one overlay pointer, so
 * only one such ad is up at a time.
 */
#include "engine/services/LocalAdsService.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/IReachability.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/services/AdBanner.hpp"
#include "engine/services/AdOverlay.hpp"

#include <algorithm>

namespace engine::services {

LocalAdsService::LocalAdsService(Runtime& runtime, LocalServicesConfig::AdsSettings settings,
                                 const device::IReachability* reachability)
    : _runtime(runtime),
      _settings(settings),
      _reachability(reachability) {}

LocalAdsService::~LocalAdsService() = default;

bool LocalAdsService::Online() const {
    return _reachability == nullptr || _reachability->IsReachable();
}

// Adds the rate to the credit and fills when the sum reaches 1, keeping the remainder. At 0.3 the
// credit runs 0.3, 0.6, 0.9, then 1.2: the fourth request fills and leaves 0.2. The small
// tolerance lets a sum that rounding left just short of 1 still count. A rate of 0 or less never
// adds anything; one above 1 counts as 1.
bool LocalAdsService::Fills(float rate, float& credit) {
    credit += std::clamp(rate, 0.0f, 1.0f);
    if (credit + 1e-6f < 1.0f) return false;
    credit -= 1.0f;
    return true;
}

// The lists are empty until LoadPlugins runs, so before that every unit is unknown.
bool LocalAdsService::Knows(const std::vector<std::string>& units, const std::string& adUnitId) const {
    return std::find(units.begin(), units.end(), adUnitId) != units.end();
}

void LocalAdsService::Initialize(const AdsServiceConfiguration& configuration) {
    _configuration = configuration;
    std::string networks;
    for (const MediatedNetwork& network : configuration.MediatedNetworks) {
        if (!networks.empty()) networks += ", ";
        networks += network.Name;
        for (const auto& [key, value] : network.Configuration) networks += fmt::format(" {0}={1}", key, value);
    }
    Log::Info("Local ads service: initialising for {0} with networks [{1}]", configuration.AdUnitId, networks);
    _initTimer = Timers::After(
        _settings.InitSeconds,
        [this] {
            // Set before the event, so a handler that asks IsInitialized already gets true.
            _initialized = true;
            OnSdkInitializedEvent.Invoke(_configuration->AdUnitId);
        },
        TimeKind::Real);
}

void LocalAdsService::LoadPlugins(const std::vector<std::string>& bannerAdUnits,
                                  const std::vector<std::string>& interstitialAdUnits,
                                  const std::vector<std::string>& rewardedVideoAdUnits) {
    _bannerUnits = bannerAdUnits;
    _interstitialUnits = interstitialAdUnits;
    _rewardedUnits = rewardedVideoAdUnits;
}

void LocalAdsService::GrantConsent() {
    const ConsentStatus old = _consent;
    _consent = ConsentStatus::Consented;
    // Only a real change is reported: the first grant goes from Unknown to Consented, and a
    // repeated one raises no event.
    if (old != _consent) {
        // Reported later, as a service's status change is.
        Timers::After(
            0.0f, [this, old] { OnConsentStatusChangedEvent.Invoke(old, _consent, true); }, TimeKind::Real)
            .Detach();
    }
}

// --- Banner ---

void LocalAdsService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    _bannerUnit = adUnitId;
    _bannerAtTop = position == BannerPosition::TopCenter;
    // Clearing the flag first makes UpdateBannerView remove a banner still on screen. The view
    // takes its unit and position only when it is created, so the new ones need a new view.
    // _bannerShown is left alone: a banner hidden earlier stays hidden after this load.
    _bannerLoaded = false;
    UpdateBannerView();
    LoadBanner();
}

void LocalAdsService::LoadBanner() {
    _requests.push_back({AdKind::Banner, Time::RealtimeSinceStartup()});
    _bannerTimer = Timers::After(
        _settings.LoadSeconds,
        [this] {
            // A copy, because a handler may call CreateBanner and change _bannerUnit while the
            // event is still being delivered.
            const std::string unit = _bannerUnit;
            // Conditions are checked when the latency has passed, not when the banner was asked
            // for, so a load started before initialisation can still succeed. The fill test comes
            // last, so requests that fail earlier use no credit.
            if (!_initialized || !Knows(_bannerUnits, unit)) {
                OnAdFailedEvent.Invoke(unit, !_initialized ? "Not initialized" : "Unknown ad unit");
            } else if (!Online()) {
                OnAdFailedEvent.Invoke(unit, "No network connection");
            } else if (!Fills(_settings.BannerFillRate, _bannerCredit)) {
                OnAdFailedEvent.Invoke(unit, "No fill");
            } else {
                _bannerLoaded = true;
                UpdateBannerView();
                OnAdLoadedEvent.Invoke(unit, 50.0f);
            }
        },
        TimeKind::Real);
}

void LocalAdsService::ShowBanner(const std::string& adUnitId, bool shown) {
    if (adUnitId != _bannerUnit) return;
    // Remembered even while nothing is loaded: hiding during the load keeps the banner off screen
    // when it arrives.
    _bannerShown = shown;
    UpdateBannerView();
}

bool LocalAdsService::IsBannerVisible() const noexcept {
    return _bannerView != nullptr;
}

// Brings the view in line with the two flags, and does nothing when it already matches. Call it
// after changing either flag.
void LocalAdsService::UpdateBannerView() {
    const bool wanted = _bannerLoaded && _bannerShown;
    if (wanted && _bannerView == nullptr) {
        _bannerView = &AdBanner::Create(_runtime.Scenes().ProjectScene(), _bannerUnit, _bannerAtTop,
                                        [this] { OnAdClickedEvent.Invoke(_bannerUnit); });
    } else if (!wanted && _bannerView != nullptr) {
        Object::Destroy(_bannerView->GameObject());
        _bannerView = nullptr;
    }
}

// --- Interstitial and rewarded ---

void LocalAdsService::Load(Slot& slot, bool rewarded) {
    // A slot that is loading, ready or showing ignores the request: no event, no entry in the
    // request list.
    if (slot.State != AdState::Empty) return;
    slot.State = AdState::Loading;
    _requests.push_back({rewarded ? AdKind::Rewarded : AdKind::Interstitial, Time::RealtimeSinceStartup()});
    slot.Timer = Timers::After(
        _settings.LoadSeconds,
        [this, &slot, rewarded] {
            auto& failed = rewarded ? OnRewardedVideoFailedEvent : OnInterstitialFailedEvent;
            // Copied before any event, since a handler may request another unit and overwrite the
            // slot's identifier.
            const std::string unit = slot.AdUnitId;
            const auto fail = [&](const char* error) {
                // Emptied before the event, so a handler can request again at once; otherwise Load
                // would ignore that retry.
                slot.State = AdState::Empty;
                failed.Invoke(unit, error);
            };
            if (!_initialized) return fail("Not initialized");
            if (!Knows(rewarded ? _rewardedUnits : _interstitialUnits, unit)) return fail("Unknown ad unit");
            if (!Online()) return fail("No network connection");
            if (!Fills(_settings.FillRate, slot.FillCredit)) return fail("No fill");
            slot.State = AdState::Ready;
            // The slot's one timer now counts towards expiry instead of loading.
            slot.Timer = Timers::After(
                _settings.ExpirySeconds, [this, &slot, rewarded] { Expire(slot, rewarded); }, TimeKind::Real);
            (rewarded ? OnRewardedVideoLoadedEvent : OnInterstitialLoadedEvent).Invoke(unit);
        },
        TimeKind::Real);
}

void LocalAdsService::Expire(Slot& slot, bool rewarded) {
    // Only a ready ad can expire; one that is showing is left to its overlay's Closed callback.
    if (slot.State != AdState::Ready) return;
    slot.State = AdState::Empty;
    slot.Timer.Dispose();
    (rewarded ? OnRewardedVideoExpiredEvent : OnInterstitialExpiredEvent).Invoke(slot.AdUnitId);
}

void LocalAdsService::Show(Slot& slot, bool rewarded) {
    if (_overlay != nullptr) {
        // One full-screen ad at a time; the caller asked while another was up.
        Log::Error("Local ads service: cannot show {0} while another ad is on screen", slot.AdUnitId);
        return;
    }
    if (slot.State != AdState::Ready) {
        const std::string unit = slot.AdUnitId;
        // Only the rewarded format has an event for a failed showing; the interstitial leaves just
        // a log line. The zero-delay timer delivers the event after this call has returned.
        if (rewarded)
            Timers::After(
                0.0f, [this, unit] { OnRewardedVideoFailedToPlayEvent.Invoke(unit, "No ad is loaded"); },
                TimeKind::Real)
                .Detach();
        else
            Log::Error("Local ads service: cannot show the interstitial {0}: no ad is loaded", unit);
        return;
    }
    // Showing holds the slot until Closed runs, so requests for this format are ignored while its
    // ad is up.
    slot.State = AdState::Showing;
    slot.Timer.Dispose(); // a shown ad no longer expires
    const std::string unit = slot.AdUnitId;
    AdOverlay::Callbacks callbacks;
    if (rewarded) {
        callbacks.Clicked = [this, unit] {
            OnRewardedVideoClickedEvent.Invoke(unit);
            OnRewardedVideoLeavingApplicationEvent.Invoke(unit);
        };
        // The reward hangs on the end of the countdown; closing the ad grants nothing by itself.
        callbacks.CountdownEnded = [this, unit] { OnRewardedVideoReceivedRewardEvent.Invoke(unit, "Reward", 1.0f); };
        callbacks.Closed = [this, &slot, unit] {
            // Pointer and state are reset before the closed event, so its handler can request the
            // next ad or show one of the other format.
            _overlay = nullptr;
            slot.State = AdState::Empty;
            OnRewardedVideoClosedEvent.Invoke(unit);
        };
    } else {
        callbacks.Clicked = [this, unit] { OnInterstitialClickedEvent.Invoke(unit); };
        callbacks.Closed = [this, &slot, unit] {
            _overlay = nullptr;
            slot.State = AdState::Empty;
            OnInterstitialDismissedEvent.Invoke(unit);
        };
    }
    _overlay =
        &AdOverlay::Show(_runtime.Scenes().ProjectScene(), rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, unit,
                         rewarded ? _settings.RewardedSeconds : _settings.InterstitialSeconds, std::move(callbacks));
    (rewarded ? OnRewardedVideoShownEvent : OnInterstitialShownEvent).Invoke(unit);
}

AdOverlay* LocalAdsService::Overlay() const noexcept {
    return _overlay;
}

void LocalAdsService::RequestInterstitial(const std::string& adUnitId) {
    // The identifier changes only while the slot is empty. With unit A loading, a request for B is
    // dropped and the slot stays A's, so IsInterstitialReady stays false for B.
    if (_interstitial.State == AdState::Empty) _interstitial.AdUnitId = adUnitId;
    Load(_interstitial, false);
}

bool LocalAdsService::IsInterstitialReady(const std::string& adUnitId) const {
    return _interstitial.State == AdState::Ready && _interstitial.AdUnitId == adUnitId;
}

void LocalAdsService::ShowInterstitial(const std::string& adUnitId) {
    // The slot keeps its identifier after a failure or a closed ad, so that unit passes here and
    // Show then reports that nothing is loaded.
    if (adUnitId != _interstitial.AdUnitId) {
        Log::Error("Local ads service: no interstitial was requested for {0}", adUnitId);
        return;
    }
    Show(_interstitial, false);
}

void LocalAdsService::RequestRewardedVideo(const std::string& adUnitId) {
    // As for interstitials, a loading, ready or showing ad keeps its unit when another is
    // requested.
    if (_rewarded.State == AdState::Empty) _rewarded.AdUnitId = adUnitId;
    Load(_rewarded, true);
}

bool LocalAdsService::HasRewardedVideo(const std::string& adUnitId) const {
    return _rewarded.State == AdState::Ready && _rewarded.AdUnitId == adUnitId;
}

void LocalAdsService::ShowRewardedVideo(const std::string& adUnitId) {
    if (adUnitId != _rewarded.AdUnitId) _rewarded.AdUnitId = adUnitId;
    Show(_rewarded, true);
}

} // namespace engine::services
