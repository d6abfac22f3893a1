#pragma once
// Bound to LoadSceneSignal: loads the signal's Scene through the scene loader and settles the
// signal's OnComplete with the outcome.
#include "core/command/BaseCommand.hpp"

namespace zem::core {
class ISceneLoader;
} // namespace zem::core

namespace zem::core::installer {
class LoadSceneSignal;
} // namespace zem::core::installer

namespace zem::core::command {

class LoadSceneCommand : public BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, ISceneLoader>;

    LoadSceneCommand(engine::di::SignalBus& signals, ISceneLoader& sceneLoader)
        : BaseCommand(signals),
          _sceneLoader(sceneLoader) {}

    void Execute(installer::LoadSceneSignal& loadParams);

private:
    ISceneLoader& _sceneLoader;
};

} // namespace zem::core::command
