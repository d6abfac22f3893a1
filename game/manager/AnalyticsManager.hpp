#pragma once
// AnalyticsManager: the game's contact with the analytics and remote-configuration service. This
// part holds the built-in defaults of the remote keys, the configuration reads and the application
// of remote values to advertising and the rating tracker. Until a service reports itself ready
// (the service comes with a later part), reads answer the built-in defaults.
// A component on its own object of the project's holder scene, alive for the run.
#include "core/IAnalyticsManager.hpp"
#include "engine/runtime/Component.hpp"
#include "game/manager/ERemoteConfigKey.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::di {
class SignalBus;
} // namespace engine::di

namespace zem::quellar::manager {

class AdsMediation;
class RateTracker;

class AnalyticsManager final : public engine::Component, public zem::core::IAnalyticsManager {
public:
    AnalyticsManager();
    void Construct(AdsMediation& adsMediation, RateTracker& rateTracker, engine::di::SignalBus& signalBus);

    bool IsReady() const noexcept { return _isReady; }

    std::string GetValue(ERemoteConfigKey remoteConfigKey) const;
    // The built-in default of `paramName` while not ready; engine::Error for a name not in the map.
    std::string GetValue(std::string_view paramName) const;
    // GetValue parsed as a decimal number; engine::Error when it does not parse.
    float GetFloatValue(ERemoteConfigKey remoteConfigKey) const;

    // Applies the remote values: the advertising cool-downs, and the rating delay (the integer
    // appreview_delay, 15 when it does not parse).
    void SetRemoteValues();
    void SetAdInterval();

private:
    static std::optional<float> ParseFloat(const std::string& text);
    static std::optional<int> ParseInt(const std::string& text);

    AdsMediation* _adsMediation = nullptr;
    RateTracker* _rateTracker = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    bool _isReady = false;
    std::map<std::string, std::string, std::less<>> _dictionary;
};

} // namespace zem::quellar::manager
