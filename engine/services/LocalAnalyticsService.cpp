/*
 * Writes analytics events to a local log and serves configuration values from three sets:
 * defaults, fetched and active. Fetch waits out a configured delay, then CompleteFetch reads a
 * file into the fetched set; Activate moves that set into the active one, and GetValue looks at
 * active values first and defaults second. A fetched value is therefore not seen until Activate is
 * called after the fetch has completed. The screen stored by SetCurrentScreen is stamped on the
 * events logged after it.
 */
#include "engine/services/LocalAnalyticsService.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/device/IReachability.hpp"
#include "engine/rx/Timers.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine::services {

namespace {

// UTC with milliseconds: "2026-12-25T09:30:00.123Z".
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buffer;
}

const char* KindName(const nlohmann::json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    if (value.is_null()) return "null";
    return "not text, a number or a boolean";
}

} // namespace

// The log is built from the member _folder, because the parameter has already been moved from;
// this relies on _folder being declared before _log. The reachability object is not owned and must
// outlive the fetches.
LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path folder,
                                             LocalServicesConfig::AnalyticsSettings settings,
                                             const device::IReachability* reachability)
    : _folder(std::move(folder)),
      _settings(settings),
      _reachability(reachability),
      _log(_folder) {}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The delay is read now but the status only when the timer fires, so a change made through
    // Settings() in between is what the callback receives.
    _dependencyTimer = Timers::After(
        _settings.DependencyCheckSeconds,
        [this, done = std::move(done)] {
            if (done) done(_settings.Status);
        },
        TimeKind::Real);
}

void LocalAnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    nlohmann::json event = nlohmann::json::object();
    event["time"] = UtcNow();
    event["name"] = name;
    nlohmann::json values = nlohmann::json::object();
    // If two parameters share a name, the later value overwrites the earlier one.
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.Name] = value; }, parameter.Value);
    event["parameters"] = std::move(values);
    event["screen"] = _screen;
    event["class"] = _screenClass;
    _log.Append(event);
}

void LocalAnalyticsService::SetCurrentScreen(std::string_view screenName, std::string_view className) {
    _screen = screenName;
    _screenClass = className;
}

void LocalAnalyticsService::SetDefaults(const Defaults& defaults) {
    _defaults = defaults;
}

std::string LocalAnalyticsService::GetValue(std::string_view key) const {
    if (const auto found = _active.find(key); found != _active.end()) return found->second;
    if (const auto found = _defaults.find(key); found != _defaults.end()) return found->second;
    return {};
}

void LocalAnalyticsService::Fetch(std::function<void()> done) {
    _fetchStatus = FetchStatus::Pending;
    _fetchTimer = Timers::After(
        _settings.FetchSeconds,
        [this, done = std::move(done)] {
            // The result is recorded before the callback runs, so done can read LastFetchStatus
            // and call Activate straight away.
            CompleteFetch();
            if (done) done();
        },
        TimeKind::Real);
}

void LocalAnalyticsService::CompleteFetch() {
    // A failure records status and reason only. _fetched stays as it was, so values of an earlier
    // fetch that were not yet activated can still be activated.
    const auto fail = [this](FetchFailureReason reason) {
        _fetchStatus = FetchStatus::Failure;
        _failureReason = reason;
    };
    if (_settings.FetchFails) return fail(FetchFailureReason::Error);
    if (_reachability != nullptr && !_reachability->IsReachable()) return fail(FetchFailureReason::Error);
    Defaults values;
    const std::filesystem::path path = _folder / RemoteConfigFileName;
    std::error_code error;
    // No folder or no file is a success with no values: activating it empties the active set, and
    // GetValue falls back to the defaults. The link itself is tested, not its target, so a
    // dangling link goes on to the read.
    if (!_folder.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        std::string unreadable;
        const std::optional<std::string> text = RegularFile::Read(path, unreadable);
        if (!text) {
            Log::Error("{0}; the fetch fails and the current values stay", unreadable);
            return fail(FetchFailureReason::Error);
        }
        nlohmann::json root;
        try {
            root = ParseJson(*text);
        } catch (const std::exception& problem) {
            Log::Error("{0}: not JSON ({1}); the fetch fails and the current values stay", path.string(),
                       problem.what());
            return fail(FetchFailureReason::Error);
        }
        if (!root.is_object()) {
            Log::Error("{0}: not a JSON object of keys and values; the fetch fails and the current values stay",
                       path.string());
            return fail(FetchFailureReason::Error);
        }
        for (const auto& [key, value] : root.items()) {
            if (value.is_string())
                values[key] = value.get<std::string>();
            else if (value.is_boolean())
                values[key] = value.get<bool>() ? "true" : "false";
            else if (value.is_number())
                values[key] = value.dump();
            else
                Log::Error("{0}: the value of \"{1}\" is {2}; the key keeps its default", path.string(), key,
                           KindName(value));
        }
    }
    // Replaces the whole set, so a key of an earlier fetch that is absent from this file is gone
    // after activation.
    _fetched = std::move(values);
    _fetchStatus = FetchStatus::Success;
}

bool LocalAnalyticsService::Activate() {
    if (!_fetched) return false;
    const bool changed = *_fetched != _active;
    _active = std::move(*_fetched);
    // A moved-from optional still counts as holding a value, so without the reset a second
    // Activate would overwrite the active values with whatever the move left behind.
    _fetched.reset();
    return changed;
}

} // namespace engine::services
