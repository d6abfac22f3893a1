/*
 * Wraps a record in a fresh signal and fires it; the member pointer tells FireForPromise which
 * field holds the promise that the caller gets back.
 */
#include "game/signal/CreateUserDataSignal.hpp"

#include "engine/di/SignalBus.hpp"

namespace zem::quellar::installer {

engine::Promise<void> CreateUserDataSignal::CreateUserData(engine::di::SignalBus& signalBus,
                                                           std::shared_ptr<model::data::UserData> userData) {
    CreateUserDataSignal signal;
    signal.UserData = std::move(userData);
    return signalBus.FireForPromise(std::move(signal), &CreateUserDataSignal::OnUserCreated);
}

} // namespace zem::quellar::installer
