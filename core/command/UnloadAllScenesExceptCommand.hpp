#pragma once
// Bound to UnloadAllScenesExceptSignal: makes Scene the active scene and unloads every other
// fully loaded scene, one after another; OnComplete resolves when they are gone (at once when
// there are none). A failure is logged and rejects OnComplete.
#include "core/Fwd.hpp"
#include "core/command/BaseCommand.hpp"
#include "core/installer/Fwd.hpp"

namespace zem::core::command {

class UnloadAllScenesExceptCommand : public BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, ISceneLoader>;

    UnloadAllScenesExceptCommand(engine::di::SignalBus& signals, ISceneLoader& sceneLoader)
        : BaseCommand(signals),
          _sceneLoader(sceneLoader) {}

    void Execute(installer::UnloadAllScenesExceptSignal& loadParams);

private:
    ISceneLoader& _sceneLoader;
};

} // namespace zem::core::command
