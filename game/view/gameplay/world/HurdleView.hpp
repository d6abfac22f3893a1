#pragma once
// HurdleView: a pooled hurdle. Spawned with HurdleFactoryParams, it stands at its record's
// position and starts its animation ("On", "Level") after a short random delay: within a second
// near the start of the shaft (below 2 x VerticalRangeMax), 1 to 3 s higher up.
#include "engine/render/Fwd.hpp"
#include "engine/rx/Subscription.hpp"
#include "game/model/data/HurdleObjectData.hpp"
#include "game/model/remote/Fwd.hpp"
#include "game/view/gameplay/world/BubbleView.hpp"

namespace zem::quellar::view {

class HurdleView : public BubbleView {
public:
    void Construct(model::remote::RemoteDataModel& remoteDataModel);

    // Authored in the template.
    engine::render::Animator* Animator = nullptr;

    void Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                      const ReadyPromise& assetReadyPromise) override;
    void OnDespawned() override;
    void OnDestroy() override;
    // Runs when the animation starts; the base does nothing.
    virtual void OnAnimatorStart() {}

    // The record as a hurdle's, or null.
    const model::data::HurdleObjectData* HurdleData() const noexcept;
    // How far from the shaft's centre the walls' inner faces stand on the current level (the
    // walls are a unit thick about +-WallDistance); 0 when no level is set. A hurdle's look and
    // volume keep inside.
    float ShaftHalfWidth() const noexcept;

protected:
    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
    engine::Subscription _delayDisposible;
};

} // namespace zem::quellar::view
