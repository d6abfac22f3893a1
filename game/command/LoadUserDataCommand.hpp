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
struct LoadUserDataSignal;
} // namespace zem::quellar::installer

namespace zem::quellar::command {

// Reads the stored record ("GameState.json") into RemoteDataModel. No stored value rejects with
// FileNotFoundError "GameState doesn't exist."; a text that cannot be read rejects with the
// reader's error. Nothing is logged here: the boot decides what follows.
class LoadUserDataCommand : public zem::core::command::BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, model::remote::RemoteDataModel, engine::device::IPreferenceStore,
                                    model::SaveStatusModel>;
    LoadUserDataCommand(engine::di::SignalBus& signals, model::remote::RemoteDataModel& remoteDataModel,
                        engine::device::IPreferenceStore& store, model::SaveStatusModel& status)
        : BaseCommand(signals), _remoteDataModel(remoteDataModel), _store(store), _status(status) {}

    void Execute(installer::LoadUserDataSignal& loadParam);

private:
    model::remote::RemoteDataModel& _remoteDataModel;
    engine::device::IPreferenceStore& _store;
    model::SaveStatusModel& _status;
};

} // namespace zem::quellar::command
