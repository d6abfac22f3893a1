#pragma once
// A request to load one scene additively; OnComplete resolves when it is loaded.
//     LoadSceneSignal::Load(signals, "popup").Then([] { ... });
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"

#include <string>

namespace zem::core::installer {

class LoadSceneSignal {
public:
    std::string Scene;

    // Made with the signal.
    const engine::Promise<void>& OnComplete() const noexcept { return _onComplete; }

    // Fires strictly (engine::di::DiError when no reachable context declares the signal).
    static engine::Promise<void> Load(engine::di::SignalBus& signalBus, std::string scene);

private:
    engine::Promise<void> _onComplete;
};

} // namespace zem::core::installer
