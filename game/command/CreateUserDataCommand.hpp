#pragma once
#include "core/command/BaseCommand.hpp"
#include "engine/di/Deps.hpp"

namespace engine::device {
class IPreferenceStore;
} // namespace engine::device

namespace zem::quellar::model {
class SaveStatusModel;
} // namespace zem::quellar::model

namespace zem::quellar::model::remote {
class RemoteDataModel;
} // namespace zem::quellar::model::remote

namespace zem::quellar::installer {
struct CreateUserDataSignal;
} // namespace zem::quellar::installer

namespace zem::quellar::command {

// Makes the signal's record the live one (the object itself) and stores it at once; resolves
// OnUserCreated, or rejects it with the error that stopped it.
//
// A stored text that cannot be read as a record is not thrown away: before the new record
// replaces it, it is copied under a key of its own, "GameState.json.unreadable-<UTC time>" (the
// newest five copies are kept), with an error line naming the key, so that a damaged record of
// a player's progress can still be recovered by hand.
class CreateUserDataCommand : public zem::core::command::BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, model::remote::RemoteDataModel, engine::device::IPreferenceStore,
                                    model::SaveStatusModel>;
    CreateUserDataCommand(engine::di::SignalBus& signals, model::remote::RemoteDataModel& remoteDataModel,
                          engine::device::IPreferenceStore& store, model::SaveStatusModel& status)
        : BaseCommand(signals), _remoteDataModel(remoteDataModel), _store(store), _status(status) {}

    void Execute(installer::CreateUserDataSignal& commandParams);

private:
    void KeepUnreadableRecord();

    model::remote::RemoteDataModel& _remoteDataModel;
    engine::device::IPreferenceStore& _store;
    model::SaveStatusModel& _status;
};

} // namespace zem::quellar::command
