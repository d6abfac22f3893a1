#pragma once
// AllyMovingView: an ally whose bubble part travels across the shaft. Its animation ("On",
// "Distance") starts 1 to 4 s after the spawn and again within a second of entering the
// camera's range volume ("ActiveRange"); it stops when it leaves the range or is despawned.
#include "engine/render/Fwd.hpp"
#include "engine/rx/Subscription.hpp"
#include "game/model/remote/Fwd.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"

namespace zem::quellar::view {

class AllyMovingView : public AllyBubbleView {
public:
    void Construct(model::data::ProjectSettingsRecord& settings, model::scene::GamePlayModel& gamePlayModel,
                   model::remote::RemoteDataModel& remoteDataModel);

    // Authored in the template.
    engine::Transform* Bubble = nullptr;
    engine::render::Animator* Animator = nullptr;

    void Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                      const ReadyPromise& assetReadyPromise) override;
    void OnDespawned() override;
    engine::Transform& GetBubbleTransform() override;

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;
    void OnDestroy() override;

private:
    // "On" true and "Distance" the level's WallDistance - 1.7.
    void StartMoving();

    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
    engine::Subscription _delayDisposible;
    engine::Subscription _rangeDelay;
};

} // namespace zem::quellar::view
