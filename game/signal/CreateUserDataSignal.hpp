#pragma once
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"
#include "game/model/data/UserData.hpp"

#include <memory>

namespace zem::quellar::installer {

// Makes a given record the live one and stores it (declared in the boot scene's context, bound
// to CreateUserDataCommand).
struct CreateUserDataSignal {
    std::shared_ptr<model::data::UserData> UserData;
    engine::Promise<void> OnUserCreated;

    // Fires a new signal strictly and returns its promise: resolved once `userData` is live and
    // stored, rejected with the error that stopped it.
    static engine::Promise<void> CreateUserData(engine::di::SignalBus& signalBus,
                                                std::shared_ptr<model::data::UserData> userData);
};

} // namespace zem::quellar::installer
