#pragma once
#include <cstdint>
#include <string_view>

namespace zem::quellar::manager {

// The analytics events; the name sent to the service is the member's name as written.
enum class EAnalyticEvent : int32_t {
    TutorialBegin = 0,
    TutorialSkipped = 1,
    TutorialComplete = 2,
    LevelStart = 3,
    LevelEnd = 4,
    InfiniteLevelStart = 5,
    InfiniteLevelEnd = 6,
    InterstitialClick = 7,
    RewardedClick = 8,
    RateMeNeverClicked = 9,
    RateMeLaterClicked = 10,
    RateMeSubmitClicked = 11,
    ShowRewardedClicked = 13,
};

std::string_view ToString(EAnalyticEvent analyticEvent) noexcept;

} // namespace zem::quellar::manager
