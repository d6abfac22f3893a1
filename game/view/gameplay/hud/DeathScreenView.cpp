#include "game/view/gameplay/hud/DeathScreenView.hpp"

#include "engine/runtime/GameObject.hpp"

namespace zem::quellar::view {

void DeathScreenView::Show(bool isReardedMode) {
    if (RewardedPanel != nullptr) RewardedPanel->SetActive(isReardedMode);
    if (RestartPanel != nullptr) RestartPanel->SetActive(!isReardedMode);
    GameObject().SetActive(true);
}

void DeathScreenView::Hide() {
    GameObject().SetActive(false);
}

bool DeathScreenView::IsShown() const {
    return GameObject().ActiveSelf();
}

} // namespace zem::quellar::view
