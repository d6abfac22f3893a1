/*
 * Switches the panel's object on and off and loads its switches from the user record. PopulateView
 * only reads the record; changes go back through listeners wired by the settings state.
 */
#include "game/view/mainhub/SettingsView.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/model/data/UserData.hpp"

namespace zem::quellar::view {

void SettingsView::Show() {
    GameObject().SetActive(true);
}

void SettingsView::Hide() {
    GameObject().SetActive(false);
}

void SettingsView::PopulateView(const model::data::UserData& userData) {
    // A volume of 0.3 shows as on and 0 as off.
    if (MusicToggle != nullptr) MusicToggle->SetIsOnWithoutNotify(userData.MusicVolume > 0.0f);
    if (SoundToggle != nullptr) SoundToggle->SetIsOnWithoutNotify(userData.SoundsVolume > 0.0f);
    if (VibrateToggle != nullptr) VibrateToggle->SetIsOnWithoutNotify(userData.Vibrate);
    // Any side other than Left shows as off.
    if (ElementSelectorSideToggle != nullptr)
        ElementSelectorSideToggle->SetIsOnWithoutNotify(userData.ElementsSide == model::remote::EElementsSide::Left);
}

} // namespace zem::quellar::view
