#include "game/signal/LoadStaticDataSignal.hpp"

#include "engine/di/SignalBus.hpp"

namespace zem::quellar::installer {

engine::Promise<void> LoadStaticDataSignal::LoadStaticData(engine::di::SignalBus& signalBus,
                                                           std::shared_ptr<model::data::MetaData> metaData) {
    LoadStaticDataSignal signal;
    signal.MetaData = std::move(metaData);
    engine::Promise<void> promise = signal.DataLoadPromise;
    signalBus.Fire(std::move(signal));
    return promise;
}

} // namespace zem::quellar::installer
