#pragma once
// A request to load some scenes and then unload others, strictly one after another in array
// order (loads first); OnComplete resolves when the last one is done, or at once when both
// lists are empty. An empty list stands for "none".
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"

#include <string>
#include <vector>

namespace zem::core::installer {

class LoadUnloadScenesSignal {
public:
    std::vector<std::string> LoadScenes;
    std::vector<std::string> UnloadScenes;
    // Made with the signal.
    engine::Promise<void> OnComplete;

    // The firing operations; each fires strictly and returns OnComplete.
    static engine::Promise<void> Load(engine::di::SignalBus& signalBus, std::vector<std::string> loadScenes);
    static engine::Promise<void> Load(engine::di::SignalBus& signalBus, std::string loadScene);
    static engine::Promise<void> Unload(engine::di::SignalBus& signalBus, std::vector<std::string> unloadScenes);
    static engine::Promise<void> Unload(engine::di::SignalBus& signalBus, std::string unloadScene);
    static engine::Promise<void> LoadUnload(engine::di::SignalBus& signalBus, std::vector<std::string> loadScenes,
                                            std::vector<std::string> unloadScenes);
    static engine::Promise<void> LoadUnload(engine::di::SignalBus& signalBus, std::string loadScene,
                                            std::string unloadScene);
};

} // namespace zem::core::installer
