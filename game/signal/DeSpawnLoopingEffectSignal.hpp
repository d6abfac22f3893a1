#pragma once
#include "engine/di/Fwd.hpp"
#include "game/model/data/EEffectType.hpp"

namespace zem::quellar::installer {

// Asks gameplay to return the tracked looping effect of a type to its pool (declared
// asynchronous in the gameplay scene).
struct DeSpawnLoopingEffectSignal {
    explicit DeSpawnLoopingEffectSignal(EEffectType effectType) : EffectType(effectType) {}

    EEffectType EffectType;

    // Builds the signal and fires it (strictly) on `signalBus`.
    static void DeSpawnEffect(engine::di::SignalBus& signalBus, EEffectType effectType);
};

} // namespace zem::quellar::installer
