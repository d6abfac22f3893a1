#pragma once
// LocalServicesConfig: how the local analytics, ads and network behave, so a run (or a test) can
// make them slow, empty, failing or offline. Read from "services.json" in the data folder:
//
//     { "reachable": false,
//       "analytics": { "dependencyCheckSeconds": 0, "dependencyStatus": "Available",
//                      "fetchSeconds": 1.5, "fetchFails": false },
//       "ads": { "initSeconds": 0.5, "loadSeconds": 1.0, "fillRate": 1.0, "bannerFillRate": 1.0,
//                "expirySeconds": 3600, "interstitialSeconds": 5, "rewardedSeconds": 15 } }
//
// Every entry is optional. A missing file gives the defaults; an unreadable file or a value of the
// wrong kind or range is logged (naming the file and the entry) and that entry keeps its default.
#include "engine/services/IAnalyticsService.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::services {

struct LocalServicesConfig {
    static constexpr const char* FileName = "services.json";

    // Overrides the device's own network check when set ("reachable").
    std::optional<bool> Reachable;

    struct AnalyticsSettings {
        // At the next frame: a local check is quick, and events before it are dropped (a level
        // started straight from the command line would lose its start).
        float DependencyCheckSeconds = 0.0f;
        DependencyStatus Status = DependencyStatus::Available;
        float FetchSeconds = 1.5f; // the simulated round trip of a fetch
        bool FetchFails = false;
    } Analytics;

    struct AdsSettings {
        float InitSeconds = 0.5f;
        float LoadSeconds = 1.0f; // from a request to its loaded or failed event
        float FillRate = 1.0f; // share of interstitial and rewarded requests that fill, 0 to 1
        float BannerFillRate = 1.0f;
        float ExpirySeconds = 3600.0f; // a loaded, unshown ad expires after this long
        float InterstitialSeconds = 5.0f; // countdown before an interstitial can be closed
        float RewardedSeconds = 15.0f; // watching time that earns the reward
    } Ads;

    static LocalServicesConfig Load(const std::filesystem::path& folder);
    // `source` names the text in log lines.
    static LocalServicesConfig Parse(std::string_view json, std::string_view source);
};

} // namespace engine::services
