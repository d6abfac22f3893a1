/*
 * Turns the cause of death into a title and switches one of two panels on under a shared root
 * object. SetCause and Show are independent, so the title keeps its last text until SetCause is
 * called again.
 */
#include "game/view/gameplay/hud/DeathScreenView.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/ui/Text.hpp"

namespace zem::quellar::view {

const char* DeathScreenView::TitleFor(model::scene::GamePlayModel::EDamageCause cause) noexcept {
    using EDamageCause = model::scene::GamePlayModel::EDamageCause;
    switch (cause) {
    case EDamageCause::Darkness: return "The darkness got you";
    case EDamageCause::Hurdle: return "The hurdles wore you down";
    case EDamageCause::Element: return "The wrong element drained you";
    case EDamageCause::InAirPush: return "Pushing in mid-air drained you";
    // None leaves the switch and gets the general title, so the result is never null.
    case EDamageCause::None: break;
    }
    return "Your bubble burst";
}

void DeathScreenView::SetCause(model::scene::GamePlayModel::EDamageCause cause) {
    if (Title != nullptr) Title->SetText(TitleFor(cause));
}

void DeathScreenView::Show(bool isReardedMode) {
    // The panels are switched before the screen itself, so it does not appear with the previous
    // death's panel.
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
