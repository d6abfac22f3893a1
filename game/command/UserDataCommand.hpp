#pragma once
// UserDataCommand: the base of the commands that move the player record between RemoteDataModel
// and the store (load, create, save; UserDataStore holds the record's key and form): the
// collaborators all three take.
#include "core/command/BaseCommand.hpp"
#include "engine/device/Fwd.hpp"
#include "engine/di/Deps.hpp"
#include "game/model/Fwd.hpp"
#include "game/model/remote/Fwd.hpp"

namespace zem::quellar::command {

class UserDataCommand : public zem::core::command::BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, model::remote::RemoteDataModel,
                                    engine::device::IPreferenceStore, model::SaveStatusModel>;
    UserDataCommand(engine::di::SignalBus& signals, model::remote::RemoteDataModel& remoteDataModel,
                    engine::device::IPreferenceStore& store, model::SaveStatusModel& status)
        : BaseCommand(signals),
          _remoteDataModel(remoteDataModel),
          _store(store),
          _status(status) {}

protected:
    model::remote::RemoteDataModel& _remoteDataModel;
    engine::device::IPreferenceStore& _store;
    model::SaveStatusModel& _status;
};

} // namespace zem::quellar::command
