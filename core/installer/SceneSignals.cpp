// The firing operations of the four scene signals: make the signal, fill it, fire it strictly
// and return its promise.
#include "core/installer/LoadSceneSignal.hpp"
#include "core/installer/LoadUnloadScenesSignal.hpp"
#include "core/installer/UnloadAllScenesExceptSignal.hpp"
#include "core/installer/UnloadSceneSignal.hpp"
#include "engine/di/SignalBus.hpp"

#include <utility>

namespace zem::core::installer {

namespace {
// Shared by the signals that carry a single name: S needs a Scene string and an OnComplete()
// accessor.
template <typename S>
engine::Promise<void> FireNamed(engine::di::SignalBus& signalBus, std::string scene) {
    S signal;
    signal.Scene = std::move(scene);
    // The handle is taken before firing because the signal is moved into the bus on the next line.
    // It shares its state with the signal's own promise, so the caller sees the outcome even if a
    // command settles it during Fire.
    engine::Promise<void> result = signal.OnComplete();
    signalBus.Fire(std::move(signal));
    return result;
}

// All six list and single-name variants below end here, so they differ only in how they fill the
// two lists.
engine::Promise<void> FireLists(engine::di::SignalBus& signalBus, std::vector<std::string> loadScenes,
                                std::vector<std::string> unloadScenes) {
    LoadUnloadScenesSignal signal;
    signal.LoadScenes = std::move(loadScenes);
    signal.UnloadScenes = std::move(unloadScenes);
    // OnComplete is a data member in this signal, not an accessor, so the bus is told which member
    // holds the promise to return.
    return signalBus.FireForPromise(std::move(signal), &LoadUnloadScenesSignal::OnComplete);
}
} // namespace

engine::Promise<void> LoadSceneSignal::Load(engine::di::SignalBus& signalBus, std::string scene) {
    return FireNamed<LoadSceneSignal>(signalBus, std::move(scene));
}

engine::Promise<void> UnloadSceneSignal::Unload(engine::di::SignalBus& signalBus, std::string scene) {
    return FireNamed<UnloadSceneSignal>(signalBus, std::move(scene));
}

// The name given is the scene to keep, unlike in the other single-name operations, where it is the
// scene acted on.
engine::Promise<void> UnloadAllScenesExceptSignal::UnloadAllExcept(engine::di::SignalBus& signalBus,
                                                                   std::string scene) {
    return FireNamed<UnloadAllScenesExceptSignal>(signalBus, std::move(scene));
}

engine::Promise<void> LoadUnloadScenesSignal::Load(engine::di::SignalBus& signalBus,
                                                   std::vector<std::string> loadScenes) {
    return FireLists(signalBus, std::move(loadScenes), {});
}

// The braces wrap the name in a one-element list. An empty name therefore still counts as one
// scene to load and does not mean "none".
engine::Promise<void> LoadUnloadScenesSignal::Load(engine::di::SignalBus& signalBus, std::string loadScene) {
    return FireLists(signalBus, {std::move(loadScene)}, {});
}

engine::Promise<void> LoadUnloadScenesSignal::Unload(engine::di::SignalBus& signalBus,
                                                     std::vector<std::string> unloadScenes) {
    return FireLists(signalBus, {}, std::move(unloadScenes));
}

engine::Promise<void> LoadUnloadScenesSignal::Unload(engine::di::SignalBus& signalBus, std::string unloadScene) {
    return FireLists(signalBus, {}, {std::move(unloadScene)});
}

engine::Promise<void> LoadUnloadScenesSignal::LoadUnload(engine::di::SignalBus& signalBus,
                                                         std::vector<std::string> loadScenes,
                                                         std::vector<std::string> unloadScenes) {
    return FireLists(signalBus, std::move(loadScenes), std::move(unloadScenes));
}

// Suits replacing one scene with another: loading "menu" and unloading "game" brings menu in
// first, and if that load is rejected, game is not unloaded.
engine::Promise<void> LoadUnloadScenesSignal::LoadUnload(engine::di::SignalBus& signalBus, std::string loadScene,
                                                         std::string unloadScene) {
    return FireLists(signalBus, {std::move(loadScene)}, {std::move(unloadScene)});
}

} // namespace zem::core::installer
