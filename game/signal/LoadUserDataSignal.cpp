#include "game/signal/LoadUserDataSignal.hpp"

#include "engine/di/SignalBus.hpp"

namespace zem::quellar::installer {

engine::Promise<void> LoadUserDataSignal::LoadUserData(engine::di::SignalBus& signalBus) {
    LoadUserDataSignal signal;
    engine::Promise<void> promise = signal.DataLoadPromise;
    signalBus.Fire(std::move(signal));
    return promise;
}

} // namespace zem::quellar::installer
