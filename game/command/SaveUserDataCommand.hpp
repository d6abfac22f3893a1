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
struct SaveUserDataSignal;
} // namespace zem::quellar::installer

namespace zem::quellar::command {

// Stores the whole live record under "GameState.json" and saves the store. A failure is logged
// ("Error while Saving User: " + the error's full text and stack) and not retried; the live record
// stays as it is.
class SaveUserDataCommand : public zem::core::command::BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, model::remote::RemoteDataModel, engine::device::IPreferenceStore,
                                    model::SaveStatusModel>;
    SaveUserDataCommand(engine::di::SignalBus& signals, model::remote::RemoteDataModel& remoteDataModel,
                        engine::device::IPreferenceStore& store, model::SaveStatusModel& status)
        : BaseCommand(signals), _remoteDataModel(remoteDataModel), _store(store), _status(status) {}

    void Execute(installer::SaveUserDataSignal& param);

private:
    model::remote::RemoteDataModel& _remoteDataModel;
    engine::device::IPreferenceStore& _store;
    model::SaveStatusModel& _status;
};

} // namespace zem::quellar::command
