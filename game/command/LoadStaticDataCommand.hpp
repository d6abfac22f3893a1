#pragma once
#include "core/command/BaseCommand.hpp"
#include "engine/di/Deps.hpp"
#include "game/model/Fwd.hpp"
#include "game/signal/Fwd.hpp"

namespace zem::quellar::command {

// Puts the signal's metadata into StaticDataModel; a null record rejects with
// FileNotFoundError "MetaData Scriptable object is missing.".
class LoadStaticDataCommand : public zem::core::command::BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, model::StaticDataModel>;
    LoadStaticDataCommand(engine::di::SignalBus& signals, model::StaticDataModel& staticDataModel)
        : BaseCommand(signals),
          _staticDataModel(staticDataModel) {}

    void Execute(installer::LoadStaticDataSignal& loadParam);

private:
    model::StaticDataModel& _staticDataModel;
};

} // namespace zem::quellar::command
