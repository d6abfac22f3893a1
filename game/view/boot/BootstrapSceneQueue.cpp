/*
 * Runs asynchronous scene operations one at a time by chaining each onto a shared tail promise.
 * The public requests wrap their work in a lambda and hand it to Enqueue, which returns a promise
 * for that request alone and makes a second one the new tail. The lambdas hold this, so the queue
 * must outlive its pending operations.
 */
#include "game/view/boot/BootstrapSceneQueue.hpp"

#include "core/installer/LoadUnloadScenesSignal.hpp"
#include "core/installer/UnloadAllScenesExceptSignal.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"

#include <exception>
#include <utility>

namespace zem::quellar::view {

namespace {
using LoadUnloadScenesSignal = zem::core::installer::LoadUnloadScenesSignal;
} // namespace

BootstrapSceneQueue::BootstrapSceneQueue(engine::di::SignalBus& signals, engine::SceneManager& scenes)
    : _signals(signals),
      _scenes(scenes) {}

bool BootstrapSceneQueue::IsListed(const std::string& scene) const {
    return _scenes.GetSceneByName(scene) != nullptr;
}

engine::Promise<void> BootstrapSceneQueue::Load(std::string scene) {
    return Enqueue([this, scene] {
        if (IsListed(scene)) {
            engine::Log::Info("BootstrapSceneQueue: '{0}' is loaded already; its load is dropped", scene);
            return engine::Promise<void>::Resolved();
        }
        return LoadUnloadScenesSignal::Load(_signals, scene);
    });
}

engine::Promise<void> BootstrapSceneQueue::Unload(std::string scene) {
    return Enqueue([this, scene] {
        // Tested when the turn comes, not when asked: for Load("mainhub") followed at once by
        // Unload("mainhub"), an earlier test could find no scene yet and drop the unload.
        if (!IsListed(scene)) {
            engine::Log::Info("BootstrapSceneQueue: '{0}' is not loaded; its unload is dropped", scene);
            return engine::Promise<void>::Resolved();
        }
        return LoadUnloadScenesSignal::Unload(_signals, scene);
    });
}

engine::Promise<void> BootstrapSceneQueue::UnloadAllExcept(std::string scene) {
    return Enqueue(
        [this, scene] { return zem::core::installer::UnloadAllScenesExceptSignal::UnloadAllExcept(_signals, scene); });
}

engine::Promise<void> BootstrapSceneQueue::Enqueue(std::function<engine::Promise<void>()> operation) {
    engine::Promise<void> result = engine::Promise<void>::Create();
    engine::Promise<void> done = engine::Promise<void>::Create();
    _tail.Done([operation = std::move(operation), result, done] {
        engine::Promise<void> running;
        try {
            running = operation();
        } catch (...) {
            // A throw becomes a rejection, so done still resolves below; otherwise the tail would
            // stay pending and block later requests.
            running = engine::Promise<void>::Rejected(engine::MakeError(std::current_exception()));
        }
        running.Done(
            [result, done] {
                result.Resolve();
                done.Resolve();
            },
            [result, done](const engine::ErrorPtr& error) {
                result.Reject(error);
                done.Resolve();
            });
    });
    // Set after the operation is hooked to the old tail; the other way round it would wait for
    // itself.
    _tail = done;
    return result;
}

} // namespace zem::quellar::view
