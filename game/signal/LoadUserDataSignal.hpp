#pragma once
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"

namespace zem::quellar::installer {

// Reads the stored player record into RemoteDataModel (declared in the boot scene's context,
// bound to LoadUserDataCommand).
struct LoadUserDataSignal {
    engine::Promise<void> DataLoadPromise;

    // Fires a new signal strictly and returns its promise: resolved once the record is live,
    // rejected when there is none or it cannot be read.
    static engine::Promise<void> LoadUserData(engine::di::SignalBus& signalBus);
};

} // namespace zem::quellar::installer
