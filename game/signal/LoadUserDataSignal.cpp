/*
 * Fires an otherwise empty signal, since the request needs no input, and returns the promise for
 * its outcome.
 */
#include "game/signal/LoadUserDataSignal.hpp"

#include "engine/di/SignalBus.hpp"

namespace zem::quellar::installer {

engine::Promise<void> LoadUserDataSignal::LoadUserData(engine::di::SignalBus& signalBus) {
    return signalBus.FireForPromise(LoadUserDataSignal{}, &LoadUserDataSignal::DataLoadPromise);
}

} // namespace zem::quellar::installer
