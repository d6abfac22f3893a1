#pragma once
// BootstrapSceneQueue: the boot's scene requests, carried out strictly one after another in the
// order asked, each through the scene signals (so the scene commands and the loader do the work).
// Ordering is what keeps the swap of the main hub and gameplay sound: an unload asked while its
// scene is still loading runs once the load is done, so a scene is never left behind; and a
// request that has nothing left to do when its turn comes (loading a scene that is loaded,
// unloading one that is gone) is dropped with an information line saying why, instead of failing.
//
// Each request's promise settles when its own operation is done (or dropped); a failure rejects
// only that promise, and the next request still runs.
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/runtime/Fwd.hpp"

#include <functional>
#include <string>

namespace zem::quellar::view {

class BootstrapSceneQueue {
public:
    BootstrapSceneQueue(engine::di::SignalBus& signals, engine::SceneManager& scenes);

    engine::Promise<void> Load(std::string scene);
    engine::Promise<void> Unload(std::string scene);
    // Every scene but `scene` (UnloadAllScenesExceptSignal).
    engine::Promise<void> UnloadAllExcept(std::string scene);

private:
    engine::Promise<void> Enqueue(std::function<engine::Promise<void>()> operation);
    bool IsListed(const std::string& scene) const;

    engine::di::SignalBus& _signals;
    engine::SceneManager& _scenes;
    // Resolves when the last request asked so far is done; never rejects.
    engine::Promise<void> _tail = engine::Promise<void>::Resolved();
};

} // namespace zem::quellar::view
