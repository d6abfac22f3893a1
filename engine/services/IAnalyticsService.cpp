/*
 * Gives the dependency and fetch enums their names as static text, which callers can keep without
 * copying or freeing.
 */
#include "engine/services/IAnalyticsService.hpp"

namespace engine::services {

// The switch has no default label, so a compiler with switch warnings on can point out an
// enumerator added without a case.
const char* ToString(DependencyStatus status) noexcept {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; no enumerator here
    // is called Unknown, so the text is unambiguous.
    return "Unknown";
}

const char* ToString(FetchStatus status) noexcept {
    switch (status) {
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
    }
    return "Unknown";
}

const char* ToString(FetchFailureReason reason) noexcept {
    switch (reason) {
    case FetchFailureReason::Invalid: return "Invalid";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
    }
    return "Unknown";
}

} // namespace engine::services
