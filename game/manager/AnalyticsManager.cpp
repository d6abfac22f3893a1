/*
 * Connects an analytics service to the game: it forwards events and feeds remote configuration
 * into the ad and rating managers. Start begins a dependency check, and its result opens the ready
 * state on which logging and service reads depend. Values are applied twice, once at readiness and
 * again after a successful fetch. Until the service is ready, events are dropped and configuration
 * reads come from a built-in table of defaults.
 */
#include "game/manager/AnalyticsManager.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/FloatText.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/signal/LogEventSignal.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace zem::quellar::manager {

using engine::Log;

// The defaults are kept as text, like the values read from the service, so both go through the
// same parsing. The table answers GetValue before readiness and is also handed to the service as
// its defaults.
AnalyticsManager::AnalyticsManager() {
    const auto add = [this](ERemoteConfigKey key, const char* value) { _dictionary.emplace(ToString(key), value); };
    add(ERemoteConfigKey::Test, "None");
    add(ERemoteConfigKey::controller_type, "Both");
    add(ERemoteConfigKey::appreview_delay, "15");
    add(ERemoteConfigKey::app_version, "1.0.2");
    add(ERemoteConfigKey::rewarded_no_thanks_delay, "3");
    add(ERemoteConfigKey::ad_interval_change, "0");
    add(ERemoteConfigKey::interstitial_cooldown, "30");
    add(ERemoteConfigKey::max_interstitial_cooldown, "60");
    add(ERemoteConfigKey::reset_interstitial_cooldown_at_max, "true");
}

void AnalyticsManager::Construct(AdsMediation& adsMediation, RateTracker& rateTracker, engine::di::SignalBus& signalBus,
                                 engine::services::IAnalyticsService& service) {
    _adsMediation = &adsMediation;
    _rateTracker = &rateTracker;
    _signalBus = &signalBus;
    _service = &service;
}

void AnalyticsManager::Start() {
    if (_service == nullptr)
        throw engine::Error("AnalyticsManager has no analytics service (Construct was not called)");
    // The service reports on the main thread (a timer of the frame loop), so the steps that
    // follow change the managers' state safely.
    _service->CheckAndFixDependencies([this](engine::services::DependencyStatus status) { OnDependencies(status); });
}

void AnalyticsManager::OnDestroy() {
    // The subscription's handler captures this, so it must end with the component.
    _logEventSubscription.Dispose();
}

void AnalyticsManager::OnDependencies(engine::services::DependencyStatus status) {
    // On failure the manager stays unready for the run: events are dropped, GetValue keeps
    // answering from the table, and the ad and rating managers keep the settings they already had.
    if (status != engine::services::DependencyStatus::Available) {
        Log::Error("Could not resolve all analytics service dependencies: {0}", engine::services::ToString(status));
        return;
    }
    // From here GetValue reads from the service, so SetDefaults has to come before
    // SetRemoteValues, which reads several keys at once.
    _isReady = true;
    _service->SetDefaults(_dictionary);
    SetRemoteValues();
    _service->Fetch([this] { OnFetched(); });
    _logEventSubscription = _signalBus->Subscribe<installer::LogEventSignal>(
        [this](const installer::LogEventSignal& signal) { LogEvent(signal.EventName); });
}

void AnalyticsManager::OnFetched() {
    switch (_service->LastFetchStatus()) {
    case engine::services::FetchStatus::Success:
        // Activation precedes SetRemoteValues so that its reads come after the fetched values have
        // been switched on.
        _service->Activate();
        SetRemoteValues();
        Log::Info("Fetch is completed.");
        break;
    case engine::services::FetchStatus::Failure:
        // The values applied at readiness stay; there is one fetch per run.
        Log::Info("Fetch failed: {0}", engine::services::ToString(_service->LastFetchFailureReason()));
        break;
    case engine::services::FetchStatus::Pending: break;
    }
}

void AnalyticsManager::LogEvent(EAnalyticEvent analyticEvent) {
    if (!_isReady) return;
    _service->LogEvent(ToString(analyticEvent), {});
}

void AnalyticsManager::LogEvent(EAnalyticEvent analyticEvent, std::string_view parameterName,
                                std::string_view parameterValue) {
    if (!_isReady) return;
    const Parameter parameter{std::string(parameterName), std::string(parameterValue)};
    // The span points at a local variable and is valid just for this call, so the service must
    // copy whatever it keeps.
    _service->LogEvent(ToString(analyticEvent), std::span<const Parameter>(&parameter, 1));
}

void AnalyticsManager::LogEvent(EAnalyticEvent analyticEvent, std::string_view parameterName, int64_t parameterValue) {
    if (!_isReady) return;
    const Parameter parameter{std::string(parameterName), parameterValue};
    _service->LogEvent(ToString(analyticEvent), std::span<const Parameter>(&parameter, 1));
}

void AnalyticsManager::LogEvent(EAnalyticEvent analyticEvent, const std::vector<Parameter>& parameters) {
    if (!_isReady) return;
    _service->LogEvent(ToString(analyticEvent), parameters);
}

void AnalyticsManager::LevelStartEvent(int32_t levelNumber) {
    // The level number travels as text, level 7 as "7", which matches the form LevelEndEvent uses
    // for the same parameter. The temporary string lives until the call returns, and LogEvent
    // copies it.
    LogEvent(EAnalyticEvent::LevelStart, "ParameterLevelName", std::string_view(std::to_string(levelNumber)));
}

void AnalyticsManager::LevelEndEvent(int32_t levelNumber, bool success) {
    LogEvent(EAnalyticEvent::LevelEnd, {Parameter{"ParameterLevelName", std::to_string(levelNumber)},
                                        Parameter{"ParameterSuccess", std::string(success ? "True" : "False")}});
}

void AnalyticsManager::SetCurrentScreen(std::string_view screenName, std::string_view className) {
    if (!_isReady) return;
    _service->SetCurrentScreen(screenName, className);
}

std::string AnalyticsManager::GetValue(ERemoteConfigKey remoteConfigKey) const {
    return GetValue(ToString(remoteConfigKey));
}

std::string AnalyticsManager::GetValue(std::string_view paramName) const {
    // Once ready, an unknown name is left to the service to answer; the exception below applies
    // just to reads from the table.
    if (_isReady) return _service->GetValue(paramName);
    auto found = _dictionary.find(paramName);
    if (found == _dictionary.end())
        throw engine::Error(
            fmt::format("AnalyticsManager.GetValue: '{0}' is not a remote configuration key", paramName));
    return found->second;
}

std::optional<float> AnalyticsManager::ParseFloat(std::string_view text) {
    const std::optional<float> value = engine::ParseFloat(text);
    // Infinity and NaN are refused because they would break the cool-down comparison: elapsed time
    // is less than infinity at any moment, which would block interstitials for good, while a
    // comparison with NaN is false and would hold none back.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<int> AnalyticsManager::ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one integer that fits an int. "15" gives 15, while "15.5", "15 " and
    // "+15" are refused, as is a number out of range.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The strict counterpart of RemoteFloat: text that is not a finite number throws, so the caller
// has to be ready for an exception.
float AnalyticsManager::GetFloatValue(ERemoteConfigKey remoteConfigKey) const {
    const std::string text = GetValue(remoteConfigKey);
    if (auto value = ParseFloat(text)) return *value;
    throw engine::Error(fmt::format("AnalyticsManager.GetFloatValue: the value '{0}' of {1} is not a number", text,
                                    ToString(remoteConfigKey)));
}

// Used for values applied automatically, where one badly typed remote entry should cost a log line
// and not interrupt the remaining settings.
float AnalyticsManager::RemoteFloat(ERemoteConfigKey key, float fallback) const {
    const std::string text = GetValue(key);
    if (auto value = ParseFloat(text)) return *value;
    Log::Error("Remote value {0} = '{1}' is not a number; using {2}", ToString(key), text, fallback);
    return fallback;
}

void AnalyticsManager::SetRemoteValues() {
    SetAdInterval();
    if (_rateTracker == nullptr) return;
    const std::string delay = GetValue(ERemoteConfigKey::appreview_delay);
    if (auto minutes = ParseInt(delay)) {
        _rateTracker->minMinutess = *minutes;
    } else {
        Log::Error("Remote value appreview_delay = '{0}' is not a whole number; using 15", delay);
        _rateTracker->minMinutess = 15;
    }
}

void AnalyticsManager::SetAdInterval() {
    if (_adsMediation == nullptr) return;
    AdsMediation& ads = *_adsMediation;
    ads.defaultAdInterval = RemoteFloat(ERemoteConfigKey::interstitial_cooldown, 30.0f);
    ads.adIntervalChange = RemoteFloat(ERemoteConfigKey::ad_interval_change, 0.0f);
    ads.maxCooldown = RemoteFloat(ERemoteConfigKey::max_interstitial_cooldown, 60.0f);
    std::string reset = GetValue(ERemoteConfigKey::reset_interstitial_cooldown_at_max);
    // Lowers ASCII letters alone, independent of locale, so "True" and "ON" both count as set. Any
    // other text, including "1" or "yes", turns the reset off.
    std::transform(reset.begin(), reset.end(), reset.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    ads.resetCooldown = reset == "true" || reset == "on";
    // Restarts the running cool-down from the configured interval. A successful fetch therefore
    // also undoes growth from ads already shown: a value that had risen from 30 to 35 returns to
    // 30 if the interval is still 30.
    ads.interstitialCooldown = ads.defaultAdInterval;
}

} // namespace zem::quellar::manager
