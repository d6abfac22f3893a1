#pragma once
#include "engine/di/Fwd.hpp"
#include "game/model/data/EEffectType.hpp"

namespace zem::quellar::installer {

// Asks gameplay to play an effect where the player bubble is when the signal is delivered
// (declared asynchronous in the gameplay scene). FollowPlayer attaches it to the bubble;
// AutoDespawn false makes it a looping effect, tracked once per type.
struct SpawnPlayerEffectSignal {
    SpawnPlayerEffectSignal(EEffectType effectType, bool followPlayer, bool autoDespawn)
        : EffectType(effectType),
          FollowPlayer(followPlayer),
          AutoDespawn(autoDespawn) {}

    EEffectType EffectType;
    bool FollowPlayer;
    bool AutoDespawn;

    // Builds the signal and fires it (strictly) on `signalBus`.
    static void SpawnEffect(engine::di::SignalBus& signalBus, EEffectType effectType, bool followPlayer,
                            bool autoDespawn);
};

} // namespace zem::quellar::installer
