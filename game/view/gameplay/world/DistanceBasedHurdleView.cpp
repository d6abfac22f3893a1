/*
 * Passes the current level's wall distance less 1.7 to the animator, so 10 becomes 8.3; without an
 * animator, model or level nothing is set.
 */
#include "game/view/gameplay/world/DistanceBasedHurdleView.hpp"

#include "engine/render/Animator.hpp"
#include "game/model/remote/RemoteDataModel.hpp"

namespace zem::quellar::view {

void DistanceBasedHurdleView::OnAnimatorStart() {
    if (Animator == nullptr || _remoteDataModel == nullptr) return;
    if (const model::data::LevelData* level = _remoteDataModel->CurrentLevel.Value().get())
        Animator->SetFloat("Distance", level->WallDistance - 1.7f);
}

} // namespace zem::quellar::view
