#include "game/view/IndestructibleAllyView.hpp"

#include "game/model/scene/GamePlayModel.hpp"

namespace zem::quellar::view {

// Any collider counts (no tag check): the bubble is the only body that reaches an ally's volume.
void IndestructibleAllyView::OnTriggerEnter(engine::physics::Collider& /*other*/) {
    if (GamePlayModel != nullptr) GamePlayModel->MoveDark = false;
}

void IndestructibleAllyView::OnTriggerExit(engine::physics::Collider& /*other*/) {
    if (GamePlayModel != nullptr) GamePlayModel->MoveDark = true;
}

} // namespace zem::quellar::view
