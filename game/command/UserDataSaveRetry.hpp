#pragma once
#include "engine/di/Deps.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/rx/IDisposable.hpp"
#include "engine/rx/Subscription.hpp"
#include "game/model/Fwd.hpp"

namespace zem::quellar::command {

// While the store refuses the player's record (a read-only folder, a full disk), asks for a save
// every RetrySeconds of real time, so that a store that can be written again gets the record
// without waiting for the player's next level.
class UserDataSaveRetry final : public engine::di::IInitializable, public engine::IDisposable {
public:
    static constexpr float RetrySeconds = 20.0f;

    using Inject = engine::di::Deps<engine::di::SignalBus, model::SaveStatusModel>;
    UserDataSaveRetry(engine::di::SignalBus& signals, model::SaveStatusModel& status)
        : _signals(signals),
          _status(status) {}

    void Initialize() override;
    void Dispose() override;

private:
    engine::di::SignalBus& _signals;
    model::SaveStatusModel& _status;
    engine::Subscription _problem;
    engine::Subscription _timer;
};

} // namespace zem::quellar::command
