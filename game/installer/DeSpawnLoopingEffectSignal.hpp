#pragma once
#include "game/installer/EEffectType.hpp"

namespace engine::di {
class SignalBus;
} // namespace engine::di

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
