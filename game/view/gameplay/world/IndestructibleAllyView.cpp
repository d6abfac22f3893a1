#include "game/view/gameplay/world/IndestructibleAllyView.hpp"

#include "engine/physics/Collider.hpp"
#include "game/model/scene/GamePlayModel.hpp"

namespace zem::quellar::view {

// Whatever enters holds the darkness; only the camera's range volume is left out: it is a volume
// too, and its coming and going (tens of units around the camera) says nothing about the player.
void IndestructibleAllyView::OnTriggerEnter(engine::physics::Collider& other) {
    if (GamePlayModel != nullptr && !other.CompareTag("ActiveRange")) GamePlayModel->MoveDark = false;
}

void IndestructibleAllyView::OnTriggerExit(engine::physics::Collider& other) {
    if (GamePlayModel != nullptr && !other.CompareTag("ActiveRange")) GamePlayModel->MoveDark = true;
}

} // namespace zem::quellar::view
