/*
 * Adds timed animation to an ally: two independent random delays, one started by the spawn and one
 * by entering the range volume, both end in StartMoving. The callbacks hold a bare pointer to the
 * view, so despawning and destruction dispose both timers.
 */
#include "game/view/gameplay/world/AllyMovingView.hpp"

#include "engine/base/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Animator.hpp"
#include "engine/rx/Timers.hpp"
#include "game/model/remote/RemoteDataModel.hpp"

namespace zem::quellar::view {

void AllyMovingView::Construct(model::data::ProjectSettingsRecord& settings, model::scene::GamePlayModel& gamePlayModel,
                               model::remote::RemoteDataModel& remoteDataModel) {
    AllyBubbleView::Construct(settings, gamePlayModel);
    _remoteDataModel = &remoteDataModel;
}

void AllyMovingView::Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                                  const ReadyPromise& assetReadyPromise) {
    // The base call resolves the promise, so the view is already delivered when the delay begins.
    AllyBubbleView::Reinitialize(assetParams, assetReadyPromise);
    _delayDisposible = engine::Timers::After(engine::Random::Range(1.0f, 4.0f), [this] { StartMoving(); });
}

void AllyMovingView::OnDespawned() {
    AllyBubbleView::OnDespawned();
    // A despawned ally starts again only from its next spawn's timer.
    _delayDisposible.Dispose();
    _rangeDelay.Dispose();
    if (Animator != nullptr) Animator->SetBool("On", false);
}

engine::Transform& AllyMovingView::GetBubbleTransform() {
    return Bubble != nullptr ? *Bubble : Transform();
}

void AllyMovingView::OnTriggerEnter(engine::physics::Collider& other) {
    if (!other.CompareTag("ActiveRange")) return;
    _rangeDelay = engine::Timers::After(engine::Random::Range(0.0f, 1.0f), [this] { StartMoving(); });
}

void AllyMovingView::OnTriggerExit(engine::physics::Collider& other) {
    if (!other.CompareTag("ActiveRange")) return;
    if (Animator != nullptr) Animator->SetBool("On", false);
}

// A timer that outlived the view would call StartMoving on a destroyed object.
void AllyMovingView::OnDestroy() {
    _delayDisposible.Dispose();
    _rangeDelay.Dispose();
}

// Running twice, once from each timer, only writes the same parameters again. A WallDistance of 10
// gives a "Distance" of 8.3; without a current level the animator keeps its earlier "Distance".
void AllyMovingView::StartMoving() {
    if (Animator == nullptr) return;
    Animator->SetBool("On", true);
    const model::data::LevelData* level =
        _remoteDataModel != nullptr ? _remoteDataModel->CurrentLevel.Value().get() : nullptr;
    if (level != nullptr) Animator->SetFloat("Distance", level->WallDistance - 1.7f);
}

} // namespace zem::quellar::view
