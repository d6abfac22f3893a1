/*
 * Places a spawned hurdle at its record's position straight away and starts its animation later,
 * from a timer. The timer's handle ties the methods together: Reinitialize stores it, and
 * OnDespawned and OnDestroy dispose it, so a pending start cannot run on a hurdle that has left
 * play. The record and the current level are read through pointers that may be null, and each
 * reader has a fallback for that.
 */
#include "game/view/gameplay/world/HurdleView.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/render/Animator.hpp"
#include "engine/rx/Timers.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/gameplay/world/HurdleFactoryParams.hpp"

#include <algorithm>

namespace zem::quellar::view {

void HurdleView::Construct(model::remote::RemoteDataModel& remoteDataModel) {
    _remoteDataModel = &remoteDataModel;
}

void HurdleView::Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                              const ReadyPromise& assetReadyPromise) {
    const auto* params = dynamic_cast<const HurdleFactoryParams*>(assetParams.get());
    // The promise is still resolved, so the spawner is not left waiting. Position and timer stay
    // untouched.
    if (params == nullptr) {
        engine::Log::Error("{0}: spawned without HurdleFactoryParams; it keeps its last record",
                           engine::TypeName(typeid(*this)));
        assetReadyPromise.Resolve(this);
        return;
    }
    KeepRecord(assetParams, params->Data);
    const model::data::LevelData* level =
        _remoteDataModel != nullptr ? _remoteDataModel->CurrentLevel.Value().get() : nullptr;
    // With VerticalRangeMax 10 the limit is 20: a hurdle at y 15 waits up to 1 s, one at y 20
    // waits 1 to 3 s. Without a level the limit is 0, so only a negative y gets the short wait.
    const float nearStart = level != nullptr ? 2.0f * static_cast<float>(level->VerticalRangeMax) : 0.0f;
    const float delay =
        params->Data.Position.y < nearStart ? engine::Random::Range(0.0f, 1.0f) : engine::Random::Range(1.0f, 3.0f);
    // Copied by value, so the timer's callback does not depend on the parameters still being
    // alive.
    const int32_t hurdleLevel = params->Data.HurdleLevel;
    _delayDisposible = engine::Timers::After(delay, [this, hurdleLevel] {
        if (Animator != nullptr) {
            Animator->SetBool("On", true);
            Animator->SetInteger("Level", hurdleLevel);
        }
        OnAnimatorStart();
    });
    Transform().SetPosition(params->Data.Position);
    assetReadyPromise.Resolve(this);
}

void HurdleView::OnDespawned() {
    // A despawned hurdle starts again only from its next spawn's timer.
    _delayDisposible.Dispose();
    if (Animator != nullptr) Animator->SetBool("On", false);
}

void HurdleView::OnDestroy() {
    _delayDisposible.Dispose();
}

float HurdleView::ShaftHalfWidth() const noexcept {
    if (_remoteDataModel == nullptr) return 0.0f;
    const auto& level = _remoteDataModel->CurrentLevel.Value();
    // A WallDistance of 5 gives 4.5; anything below 0.5 gives 0, not a negative width.
    return level != nullptr ? std::max(0.0f, level->WallDistance - 0.5f) : 0.0f;
}

const model::data::HurdleObjectData* HurdleView::HurdleData() const noexcept {
    // Null both when no parameters are held and when they are of another type. The returned
    // pointer reaches into _params and is good only while those parameters are held.
    const auto* params = dynamic_cast<const HurdleFactoryParams*>(_params.get());
    return params != nullptr ? &params->Data : nullptr;
}

} // namespace zem::quellar::view
