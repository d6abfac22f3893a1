/*
 * Follows the save status: a problem starts a repeating timer that asks for a save, and an empty
 * problem stops it.
 */
#include "game/command/UserDataSaveRetry.hpp"

#include "engine/di/SignalBus.hpp"
#include "engine/rx/Timers.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/signal/SaveUserDataSignal.hpp"

namespace zem::quellar::command {

void UserDataSaveRetry::Initialize() {
    _problem = _status.Problem.Subscribe([this](const std::string& problem) {
        if (problem.empty()) {
            _timer.Dispose();
            return;
        }
        // A failed retry can report a new problem text; the running timer keeps its rhythm instead
        // of starting over.
        if (_timer.IsActive()) return; // already retrying
        _timer = engine::Timers::Every(
            RetrySeconds, [this] { _signals.TryFire(installer::SaveUserDataSignal{}); }, false, engine::TimeKind::Real);
    });
}

void UserDataSaveRetry::Dispose() {
    _timer.Dispose();
    _problem.Dispose();
}

} // namespace zem::quellar::command
