/*
 * Turns an analytics event into its fixed text, matching by value and falling back to a
 * placeholder for a number that has no member.
 */
#include "game/model/data/EAnalyticEvent.hpp"

namespace zem::quellar::manager {

std::string_view ToString(EAnalyticEvent analyticEvent) noexcept {
    // Names are matched by value, not position: 12 has no member, so a plain list indexed by value
    // would be out of step at ShowRewardedClicked, 13.
    switch (analyticEvent) {
    case EAnalyticEvent::TutorialBegin: return "TutorialBegin";
    case EAnalyticEvent::TutorialSkipped: return "TutorialSkipped";
    case EAnalyticEvent::TutorialComplete: return "TutorialComplete";
    case EAnalyticEvent::LevelStart: return "LevelStart";
    case EAnalyticEvent::LevelEnd: return "LevelEnd";
    case EAnalyticEvent::InfiniteLevelStart: return "InfiniteLevelStart";
    case EAnalyticEvent::InfiniteLevelEnd: return "InfiniteLevelEnd";
    case EAnalyticEvent::InterstitialClick: return "InterstitialClick";
    case EAnalyticEvent::RewardedClick: return "RewardedClick";
    case EAnalyticEvent::RateMeNeverClicked: return "RateMeNeverClicked";
    case EAnalyticEvent::RateMeLaterClicked: return "RateMeLaterClicked";
    case EAnalyticEvent::RateMeSubmitClicked: return "RateMeSubmitClicked";
    case EAnalyticEvent::ShowRewardedClicked: return "ShowRewardedClicked";
    }
    // Reached by a value such as 12.
    return "EAnalyticEvent(?)";
}

} // namespace zem::quellar::manager
