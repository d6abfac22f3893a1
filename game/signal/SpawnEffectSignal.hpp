#pragma once
#include "engine/di/Fwd.hpp"
#include "game/model/data/EEffectType.hpp"

#include <glm/vec3.hpp>

namespace zem::quellar::installer {

// Asks gameplay to play an effect at a world position (declared asynchronous in the gameplay
// scene); AutoDespawn false makes it a looping effect, tracked once per type.
struct SpawnEffectSignal {
    SpawnEffectSignal(EEffectType effectType, const glm::vec3& position, bool autoDespawn)
        : EffectType(effectType),
          Position(position),
          AutoDespawn(autoDespawn) {}

    EEffectType EffectType;
    glm::vec3 Position;
    bool AutoDespawn;

    // Builds the signal and fires it (strictly) on `signalBus`.
    static void SpawnEffect(engine::di::SignalBus& signalBus, EEffectType effectType, const glm::vec3& position,
                            bool autoDespawn);
};

} // namespace zem::quellar::installer
