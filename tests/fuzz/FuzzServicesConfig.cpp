// How the local services behave (services.json of the data folder): whatever the text, the reader
// gives values inside the ranges the services expect, and a text it reads gives the same values
// when read again.
#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/services/LocalServicesConfig.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

using engine::services::LocalServicesConfig;
namespace fuzz = zem::quellar::fuzz;

namespace {

void CheckRange(float value, float low, float high, const char* what, std::string_view text) {
    if (!std::isfinite(value) || value < low || value > high) fuzz::Broken(what, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LocalServicesConfig config = LocalServicesConfig::Parse(text, "services.json");
    const auto& a = config.Analytics;
    const auto& ads = config.Ads;
    CheckRange(a.DependencyCheckSeconds, 0.0f, 1e7f, "analytics.dependencyCheckSeconds out of range", text);
    CheckRange(a.FetchSeconds, 0.0f, 1e7f, "analytics.fetchSeconds out of range", text);
    for (const float seconds :
         {ads.InitSeconds, ads.LoadSeconds, ads.ExpirySeconds, ads.InterstitialSeconds, ads.RewardedSeconds})
        CheckRange(seconds, 0.0f, 1e7f, "an ads time out of range", text);
    CheckRange(ads.FillRate, 0.0f, 1.0f, "ads.fillRate out of range", text);
    CheckRange(ads.BannerFillRate, 0.0f, 1.0f, "ads.bannerFillRate out of range", text);
    const LocalServicesConfig again = LocalServicesConfig::Parse(text, "services.json");
    if (again.Reachable != config.Reachable || again.Ads.FillRate != ads.FillRate ||
        again.Analytics.Status != a.Status || again.Analytics.FetchFails != a.FetchFails)
        fuzz::Broken("the same text read twice differs", text);
    return 0;
}
