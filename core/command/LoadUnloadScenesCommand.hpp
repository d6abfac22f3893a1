#pragma once
// Bound to LoadUnloadScenesSignal: loads every scene of LoadScenes, then unloads every scene
// of UnloadScenes, as one sequential chain (each operation starts when the previous one has
// resolved). OnComplete resolves with the chain, or at once when there is nothing to do; a
// rejected operation skips the rest and rejects OnComplete with its error.
#include "core/Fwd.hpp"
#include "core/command/BaseCommand.hpp"
#include "core/installer/Fwd.hpp"

namespace zem::core::command {

class LoadUnloadScenesCommand : public BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, ISceneLoader>;

    LoadUnloadScenesCommand(engine::di::SignalBus& signals, ISceneLoader& sceneLoader)
        : BaseCommand(signals),
          _sceneLoader(sceneLoader) {}

    void Execute(installer::LoadUnloadScenesSignal& loadUnloadParams);

private:
    ISceneLoader& _sceneLoader;
};

} // namespace zem::core::command
