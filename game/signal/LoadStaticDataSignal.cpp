/*
 * Hands the level metadata to the bus inside a new signal and returns the promise that
 * FireForPromise finds through the member pointer.
 */
#include "game/signal/LoadStaticDataSignal.hpp"

#include "engine/di/SignalBus.hpp"

namespace zem::quellar::installer {

engine::Promise<void> LoadStaticDataSignal::LoadStaticData(engine::di::SignalBus& signalBus,
                                                           std::shared_ptr<model::data::MetaData> metaData) {
    LoadStaticDataSignal signal;
    signal.MetaData = std::move(metaData);
    return signalBus.FireForPromise(std::move(signal), &LoadStaticDataSignal::DataLoadPromise);
}

} // namespace zem::quellar::installer
