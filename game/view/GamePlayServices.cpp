#include "game/view/GamePlayServices.hpp"

#include "core/StateMachineMediator.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "game/installer/LogEventSignal.hpp"

namespace zem::quellar::view {

// Until the analytics manager offers its event calls, events go out as LogEventSignal (declared
// in the project context), which carries the event name only.

void GamePlayServices::SetCurrentScreen(zem::core::StateMachineMediator& /*mediator*/, std::string_view screenName,
                                        std::string_view className) {
    engine::Log::Info("Screen {0} ({1})", screenName, className);
}

void GamePlayServices::LogEvent(zem::core::StateMachineMediator& mediator, manager::EAnalyticEvent analyticEvent) {
    mediator.Signals.TryFire(installer::LogEventSignal{analyticEvent});
}

void GamePlayServices::LogEvent(zem::core::StateMachineMediator& mediator, manager::EAnalyticEvent analyticEvent,
                                std::string_view /*parameterName*/, int32_t /*parameterValue*/) {
    mediator.Signals.TryFire(installer::LogEventSignal{analyticEvent});
}

void GamePlayServices::LevelStartEvent(zem::core::StateMachineMediator& mediator, int32_t /*levelNumber*/) {
    mediator.Signals.TryFire(installer::LogEventSignal{manager::EAnalyticEvent::LevelStart});
}

void GamePlayServices::LevelEndEvent(zem::core::StateMachineMediator& mediator, int32_t /*levelNumber*/,
                                     bool /*success*/) {
    mediator.Signals.TryFire(installer::LogEventSignal{manager::EAnalyticEvent::LevelEnd});
}

bool GamePlayServices::IsRewardedReady(zem::core::StateMachineMediator& /*mediator*/) { return false; }

void GamePlayServices::ShowRewarded(zem::core::StateMachineMediator& /*mediator*/) {}

void GamePlayServices::ShowInterstitial(zem::core::StateMachineMediator& /*mediator*/) {}

} // namespace zem::quellar::view
