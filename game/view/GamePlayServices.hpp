#pragma once
// The analytics and advertising requests of the gameplay states, in one place: the states name
// what happened, this file says which manager call reports it.
#include "game/manager/EAnalyticEvent.hpp"

#include <cstdint>
#include <string_view>

namespace zem::core {
class StateMachineMediator;
} // namespace zem::core

namespace zem::quellar::view {

class GamePlayServices {
public:
    static void SetCurrentScreen(zem::core::StateMachineMediator& mediator, std::string_view screenName,
                                 std::string_view className);
    static void LogEvent(zem::core::StateMachineMediator& mediator, manager::EAnalyticEvent analyticEvent);
    static void LogEvent(zem::core::StateMachineMediator& mediator, manager::EAnalyticEvent analyticEvent,
                         std::string_view parameterName, int32_t parameterValue);
    static void LevelStartEvent(zem::core::StateMachineMediator& mediator, int32_t levelNumber);
    static void LevelEndEvent(zem::core::StateMachineMediator& mediator, int32_t levelNumber, bool success);

    static bool IsRewardedReady(zem::core::StateMachineMediator& mediator);
    static void ShowRewarded(zem::core::StateMachineMediator& mediator);
    static void ShowInterstitial(zem::core::StateMachineMediator& mediator);
};

} // namespace zem::quellar::view
