#pragma once
// LocalAnalyticsService: the analytics and remote-configuration service of this build, without a
// vendor. Events go to the AnalyticsEventLog ("analytics.jsonl" in the data folder) with the time,
// the name, the parameters and the current screen. Remote values come from "remote_config.json"
// in the data folder, read when a fetch completes (after the configured latency):
//
//     { "interstitial_cooldown": 45, "reset_interstitial_cooldown_at_max": true, "appreview_delay": "20" }
//
// Values travel as text, as with a real service: a string as it is, a number in its JSON form
// ("45", "45.5"), a boolean as "true"/"false". A value of any other kind (an array, an object,
// null) is refused with an error line naming the key, and the key keeps its default. A fetch
// fails when the network is unreachable, when "fetchFails" is configured or when the file is not
// a JSON object (logged). Completions arrive after the configured latencies, on real time, on
// the main thread.
#include "engine/device/Fwd.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/services/AnalyticsEventLog.hpp"
#include "engine/services/IAnalyticsService.hpp"
#include "engine/services/LocalServicesConfig.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace engine::services {

class LocalAnalyticsService final : public IAnalyticsService {
public:
    static constexpr const char* RemoteConfigFileName = "remote_config.json";

    // `folder` empty: events in memory only and no remote values. `reachability` may be null
    // (always online).
    LocalAnalyticsService(std::filesystem::path folder, LocalServicesConfig::AnalyticsSettings settings,
                          const device::IReachability* reachability = nullptr);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetCurrentScreen(std::string_view screenName, std::string_view className) override;
    void SetDefaults(const Defaults& defaults) override;
    std::string GetValue(std::string_view key) const override;
    void Fetch(std::function<void()> done) override;
    FetchStatus LastFetchStatus() const override { return _fetchStatus; }
    FetchFailureReason LastFetchFailureReason() const override { return _failureReason; }
    bool Activate() override;

    LocalServicesConfig::AnalyticsSettings& Settings() noexcept { return _settings; }
    const AnalyticsEventLog& EventLog() const noexcept { return _log; }
    const std::string& CurrentScreen() const noexcept { return _screen; }
    const std::string& CurrentScreenClass() const noexcept { return _screenClass; }

private:
    void CompleteFetch();

    std::filesystem::path _folder;
    LocalServicesConfig::AnalyticsSettings _settings;
    const device::IReachability* _reachability;
    AnalyticsEventLog _log;
    std::string _screen;
    std::string _screenClass;
    Defaults _defaults;
    Defaults _active;
    std::optional<Defaults> _fetched;
    FetchStatus _fetchStatus = FetchStatus::Pending;
    FetchFailureReason _failureReason = FetchFailureReason::Invalid;
    Subscription _dependencyTimer;
    Subscription _fetchTimer;
};

} // namespace engine::services
