/*
 * Packs an effect type into a signal and fires it; no promise or result comes back.
 */
#include "game/signal/DeSpawnLoopingEffectSignal.hpp"

#include "engine/di/SignalBus.hpp"

namespace zem::quellar::installer {

void DeSpawnLoopingEffectSignal::DeSpawnEffect(engine::di::SignalBus& signalBus, EEffectType effectType) {
    signalBus.Fire(DeSpawnLoopingEffectSignal(effectType));
}

} // namespace zem::quellar::installer
