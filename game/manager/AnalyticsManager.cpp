#include "game/manager/AnalyticsManager.hpp"

#include "engine/base/Error.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/RateTracker.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace zem::quellar::manager {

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

void AnalyticsManager::Construct(AdsMediation& adsMediation, RateTracker& rateTracker,
                                 engine::di::SignalBus& signalBus) {
    _adsMediation = &adsMediation;
    _rateTracker = &rateTracker;
    _signalBus = &signalBus;
}

std::string AnalyticsManager::GetValue(ERemoteConfigKey remoteConfigKey) const {
    return GetValue(ToString(remoteConfigKey));
}

std::string AnalyticsManager::GetValue(std::string_view paramName) const {
    auto found = _dictionary.find(paramName);
    if (found == _dictionary.end())
        throw engine::Error("AnalyticsManager.GetValue: '" + std::string(paramName) + "' is not a remote configuration key");
    return found->second;
}

std::optional<float> AnalyticsManager::ParseFloat(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> AnalyticsManager::ParseInt(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

float AnalyticsManager::GetFloatValue(ERemoteConfigKey remoteConfigKey) const {
    const std::string text = GetValue(remoteConfigKey);
    if (auto value = ParseFloat(text)) return *value;
    throw engine::Error("AnalyticsManager.GetFloatValue: the value '" + text + "' of " +
                        std::string(ToString(remoteConfigKey)) + " is not a number");
}

void AnalyticsManager::SetRemoteValues() {
    SetAdInterval();
    if (_rateTracker != nullptr)
        _rateTracker->minMinutess = ParseInt(GetValue(ERemoteConfigKey::appreview_delay)).value_or(15);
}

void AnalyticsManager::SetAdInterval() {
    if (_adsMediation == nullptr) return;
    AdsMediation& ads = *_adsMediation;
    ads.defaultAdInterval = ParseFloat(GetValue(ERemoteConfigKey::interstitial_cooldown)).value_or(30.0f);
    ads.adIntervalChange = ParseFloat(GetValue(ERemoteConfigKey::ad_interval_change)).value_or(0.0f);
    ads.maxCooldown = ParseFloat(GetValue(ERemoteConfigKey::max_interstitial_cooldown)).value_or(60.0f);
    std::string reset = GetValue(ERemoteConfigKey::reset_interstitial_cooldown_at_max);
    std::transform(reset.begin(), reset.end(), reset.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ads.resetCooldown = reset == "true" || reset == "on";
    ads.interstitialCooldown = ads.defaultAdInterval;
}

} // namespace zem::quellar::manager
