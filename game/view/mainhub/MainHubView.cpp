/*
 * Switches the menu object on and off and moves the lower edge of its layout; without a Container
 * the distance is ignored.
 */
#include "game/view/mainhub/MainHubView.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"

namespace zem::quellar::view {

void MainHubView::Show() {
    GameObject().SetActive(true);
}

void MainHubView::Hide() {
    GameObject().SetActive(false);
}

void MainHubView::SetBottom(float distance) {
    if (Container == nullptr) return;
    // The x offset is written back unchanged.
    Container->SetOffsetMin({Container->OffsetMin().x, distance});
}

} // namespace zem::quellar::view
