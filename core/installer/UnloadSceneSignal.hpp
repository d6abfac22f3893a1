#pragma once
// A request to unload one scene by name; OnComplete resolves when it is gone.
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"

#include <string>

namespace zem::core::installer {

class UnloadSceneSignal {
public:
    std::string Scene;

    // Made with the signal.
    const engine::Promise<void>& OnComplete() const noexcept { return _onComplete; }

    // Fires strictly.
    static engine::Promise<void> Unload(engine::di::SignalBus& signalBus, std::string scene);

private:
    engine::Promise<void> _onComplete;
};

} // namespace zem::core::installer
