/*
 * Places a spawned effect, starts its particles and reports it ready, without waiting for them to
 * finish.
 */
#include "game/view/gameplay/world/EffectController.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/view/gameplay/world/EffectFactoryParams.hpp"

namespace zem::quellar::view {

void EffectController::Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                                    const ReadyPromise& assetReadyPromise) {
    if (const auto* params = dynamic_cast<const EffectFactoryParams*>(assetParams.get()))
        Transform().SetPosition(params->Position);
    else
        engine::Log::Error("EffectController {0}: spawned without EffectFactoryParams; it plays where it stands",
                           Name());
    // Playing comes after the move, so the particles start at the requested position. Wrong
    // parameters do not stop the effect or its promise.
    if (ParticleSystem != nullptr) ParticleSystem->Play(true);
    assetReadyPromise.Resolve(this);
}

} // namespace zem::quellar::view
