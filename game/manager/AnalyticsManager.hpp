#pragma once
// AnalyticsManager: the game's contact with the analytics and remote-configuration service. It
// sends named events, reports the current screen and state, registers the built-in defaults of
// the remote keys, fetches remote values once per run and pushes the values that steer
// advertising and the rating request into AdsMediation and RateTracker. Nothing is sent or read
// from the service until it has reported itself ready; before that, events are dropped and reads
// answer the built-in defaults. Numbers are read the same in every locale ("30.5", never "30,5").
// A component on its own object of the project's holder scene, alive for the run.
#include "core/IAnalyticsManager.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/services/IAnalyticsService.hpp"
#include "game/manager/ERemoteConfigKey.hpp"
#include "game/manager/Fwd.hpp"
#include "game/model/data/EAnalyticEvent.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zem::quellar::manager {

class AnalyticsManager final : public engine::Component, public zem::core::IAnalyticsManager {
public:
    using Parameter = engine::services::AnalyticsParameter;

    AnalyticsManager();
    void Construct(AdsMediation& adsMediation, RateTracker& rateTracker, engine::di::SignalBus& signalBus,
                   engine::services::IAnalyticsService& service);

    // Asks the service to check its dependencies (the first frame); readiness follows from that.
    void Start() override;
    void OnDestroy() override;

    bool IsReady() const noexcept { return _isReady; }

    // Events: each is sent only once the service is ready, and dropped before.
    void LogEvent(EAnalyticEvent analyticEvent);
    void LogEvent(EAnalyticEvent analyticEvent, std::string_view parameterName, std::string_view parameterValue);
    void LogEvent(EAnalyticEvent analyticEvent, std::string_view parameterName, int64_t parameterValue);
    void LogEvent(EAnalyticEvent analyticEvent, const std::vector<Parameter>& parameters);
    // LevelStart with "ParameterLevelName" = the number as decimal text.
    void LevelStartEvent(int32_t levelNumber);
    // LevelEnd with "ParameterLevelName" and "ParameterSuccess" = "True" or "False".
    void LevelEndEvent(int32_t levelNumber, bool success);
    // The screen ("MainHub", "GamePlay") and its state's name; forwarded once ready.
    void SetCurrentScreen(std::string_view screenName, std::string_view className);

    std::string GetValue(ERemoteConfigKey remoteConfigKey) const;
    // Ready: the service's current value. Not ready: the built-in default of `paramName`;
    // engine::Error for a name not in the map.
    std::string GetValue(std::string_view paramName) const;
    // GetValue parsed as a decimal number; engine::Error (naming key and value) when it does not.
    float GetFloatValue(ERemoteConfigKey remoteConfigKey) const;

    // Applies the remote values: the advertising cool-downs, and the rating delay (the integer
    // appreview_delay, 15 when it does not parse).
    void SetRemoteValues();
    void SetAdInterval();

    // Locale-independent number reading: the whole text must be the number; non-finite refused.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);

private:
    void OnDependencies(engine::services::DependencyStatus status);
    void OnFetched();
    // The remote number of `key`, or `fallback` with an error line naming the bad value.
    float RemoteFloat(ERemoteConfigKey key, float fallback) const;

    AdsMediation* _adsMediation = nullptr;
    RateTracker* _rateTracker = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    engine::services::IAnalyticsService* _service = nullptr;
    bool _isReady = false;
    std::map<std::string, std::string, std::less<>> _dictionary;
    engine::Subscription _logEventSubscription;
};

} // namespace zem::quellar::manager
