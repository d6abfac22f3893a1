/*
 * Gives each remote configuration key its text from string literals, so the returned view needs no
 * owner and stays valid for the whole run.
 */
#include "game/manager/ERemoteConfigKey.hpp"

namespace zem::quellar::manager {

std::string_view ToString(ERemoteConfigKey key) noexcept {
    switch (key) {
    case ERemoteConfigKey::Test: return "Test";
    case ERemoteConfigKey::controller_type: return "controller_type";
    case ERemoteConfigKey::appreview_delay: return "appreview_delay";
    case ERemoteConfigKey::app_version: return "app_version";
    case ERemoteConfigKey::rewarded_no_thanks_delay: return "rewarded_no_thanks_delay";
    case ERemoteConfigKey::ad_interval_change: return "ad_interval_change";
    case ERemoteConfigKey::interstitial_cooldown: return "interstitial_cooldown";
    case ERemoteConfigKey::max_interstitial_cooldown: return "max_interstitial_cooldown";
    case ERemoteConfigKey::reset_interstitial_cooldown_at_max: return "reset_interstitial_cooldown_at_max";
    }
    // Reached only by a number cast to the enum that matches no member, such as 9.
    return "ERemoteConfigKey(?)";
}

} // namespace zem::quellar::manager
