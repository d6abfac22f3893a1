#include "game/signal/SpawnPlayerEffectSignal.hpp"

#include "engine/di/SignalBus.hpp"

namespace zem::quellar::installer {

// The two flags are adjacent bools, so swapped arguments still compile: `followPlayer` comes first
// here and in the signal's constructor.
void SpawnPlayerEffectSignal::SpawnEffect(engine::di::SignalBus& signalBus, EEffectType effectType, bool followPlayer,
                                          bool autoDespawn) {
    signalBus.Fire(SpawnPlayerEffectSignal(effectType, followPlayer, autoDespawn));
}

} // namespace zem::quellar::installer
