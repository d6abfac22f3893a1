#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace zem::quellar::manager {

// Remote configuration keys; the key sent to and read from the service is the member's name as written.
enum class ERemoteConfigKey : int32_t {
    Test = 0,
    controller_type = 1,
    appreview_delay = 2,
    app_version = 3,
    rewarded_no_thanks_delay = 4,
    ad_interval_change = 5,
    interstitial_cooldown = 6,
    max_interstitial_cooldown = 7,
    reset_interstitial_cooldown_at_max = 8,
};

inline constexpr std::array<ERemoteConfigKey, 9> AllRemoteConfigKeys = {
    ERemoteConfigKey::Test,
    ERemoteConfigKey::controller_type,
    ERemoteConfigKey::appreview_delay,
    ERemoteConfigKey::app_version,
    ERemoteConfigKey::rewarded_no_thanks_delay,
    ERemoteConfigKey::ad_interval_change,
    ERemoteConfigKey::interstitial_cooldown,
    ERemoteConfigKey::max_interstitial_cooldown,
    ERemoteConfigKey::reset_interstitial_cooldown_at_max,
};

std::string_view ToString(ERemoteConfigKey key) noexcept;

} // namespace zem::quellar::manager
