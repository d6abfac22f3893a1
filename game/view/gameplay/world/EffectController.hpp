#pragma once
// EffectController: a pooled particle effect. Spawned with EffectFactoryParams, it moves to the
// position and plays (children included); the mediator decides when it goes back to the pool.
#include "core/assets/FactoryObject.hpp"
#include "engine/render/Fwd.hpp"

namespace zem::quellar::view {

class EffectController : public zem::core::assets::FactoryObject {
public:
    // Authored in the template: the emitter (its children play with it).
    engine::render::ParticleSystem* ParticleSystem = nullptr;

    void Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                      const ReadyPromise& assetReadyPromise) override;
};

} // namespace zem::quellar::view
