/*
 * Hands the signal's metadata to StaticDataModel and settles the load promise; the model is filled
 * before Resolve, so code waiting on the promise finds the metadata in place.
 */
#include "game/command/LoadStaticDataCommand.hpp"

#include "game/command/FileNotFoundError.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/signal/LoadStaticDataSignal.hpp"

namespace zem::quellar::command {

void LoadStaticDataCommand::Execute(installer::LoadStaticDataSignal& loadParam) {
    if (loadParam.MetaData) {
        _staticDataModel.MetaData = loadParam.MetaData;
        loadParam.DataLoadPromise.Resolve();
        return;
    }
    loadParam.DataLoadPromise.Reject(std::make_shared<FileNotFoundError>("MetaData Scriptable object is missing."));
}

} // namespace zem::quellar::command
