#pragma once
// A request to unload every loaded scene but one (Scene, which becomes the active scene);
// OnComplete resolves when the others are gone.
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"

#include <string>

namespace zem::core::installer {

class UnloadAllScenesExceptSignal {
public:
    // The scene to keep.
    std::string Scene;

    // Made with the signal.
    const engine::Promise<void>& OnComplete() const noexcept { return _onComplete; }

    // Fires strictly.
    static engine::Promise<void> UnloadAllExcept(engine::di::SignalBus& signalBus, std::string scene);

private:
    engine::Promise<void> _onComplete;
};

} // namespace zem::core::installer
