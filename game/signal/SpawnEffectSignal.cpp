#include "game/signal/SpawnEffectSignal.hpp"

#include "engine/di/SignalBus.hpp"

namespace zem::quellar::installer {

// The signal holds its own copy of `position`, so the caller's vector may change or go away before
// the asynchronous delivery.
void SpawnEffectSignal::SpawnEffect(engine::di::SignalBus& signalBus, EEffectType effectType, const glm::vec3& position,
                                    bool autoDespawn) {
    signalBus.Fire(SpawnEffectSignal(effectType, position, autoDespawn));
}

} // namespace zem::quellar::installer
