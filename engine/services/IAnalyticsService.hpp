#pragma once
// IAnalyticsService: an analytics and remote-configuration service as the game sees one: events
// with parameters, the current screen, default values of the remote keys, fetching and
// activating remote values. Completions (the dependency check, a fetch) are reported later, on
// the main thread, through the callbacks given. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine::services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* ToString(DependencyStatus status) noexcept;

enum class FetchStatus { Success, Failure, Pending };
const char* ToString(FetchStatus status) noexcept;

enum class FetchFailureReason { Invalid, Throttled, Error };
const char* ToString(FetchFailureReason reason) noexcept;

// One named parameter of an event: text, an integer or a decimal number.
struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, std::int64_t, double> Value;
};

class IAnalyticsService {
public:
    using Defaults = std::map<std::string, std::string, std::less<>>;

    virtual ~IAnalyticsService() = default;

    // Checks (and where it can, fixes) what the service needs; `done` hears the outcome later.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;

    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetCurrentScreen(std::string_view screenName, std::string_view className) = 0;

    // Remote configuration: the defaults answer every key that no activated fetch has set.
    virtual void SetDefaults(const Defaults& defaults) = 0;
    // The activated remote value of `key` as text, else its default, else "".
    virtual std::string GetValue(std::string_view key) const = 0;
    // Fetches remote values (they wait until Activate); `done` runs when the fetch has ended,
    // with LastFetchStatus telling how.
    virtual void Fetch(std::function<void()> done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    virtual FetchFailureReason LastFetchFailureReason() const = 0;
    // Makes the fetched values the current ones; false when nothing new was fetched.
    virtual bool Activate() = 0;
};

} // namespace engine::services
