#pragma once
// Bound to UnloadSceneSignal: unloads the signal's Scene through the scene loader and settles the
// signal's OnComplete with the outcome.
#include "core/Fwd.hpp"
#include "core/command/BaseCommand.hpp"
#include "core/installer/Fwd.hpp"

namespace zem::core::command {

class UnloadSceneCommand : public BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, ISceneLoader>;

    UnloadSceneCommand(engine::di::SignalBus& signals, ISceneLoader& sceneLoader)
        : BaseCommand(signals),
          _sceneLoader(sceneLoader) {}

    void Execute(installer::UnloadSceneSignal& loadParams);

private:
    ISceneLoader& _sceneLoader;
};

} // namespace zem::core::command
