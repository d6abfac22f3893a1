#pragma once
#include "engine/di/Fwd.hpp"
#include "engine/promise/Promise.hpp"
#include "game/model/data/MetaData.hpp"

#include <memory>

namespace zem::quellar::installer {

// Puts the authored level metadata into StaticDataModel (declared in the boot scene's context,
// bound to LoadStaticDataCommand).
struct LoadStaticDataSignal {
    std::shared_ptr<model::data::MetaData> MetaData;
    engine::Promise<void> DataLoadPromise;

    // Fires a new signal strictly on `signalBus` and returns its pending promise: resolved once the
    // model holds `metaData`, rejected when `metaData` is null.
    static engine::Promise<void> LoadStaticData(engine::di::SignalBus& signalBus,
                                                std::shared_ptr<model::data::MetaData> metaData);
};

} // namespace zem::quellar::installer
