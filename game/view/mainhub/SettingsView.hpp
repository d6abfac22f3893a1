#pragma once
// SettingsView: the settings panel of the main hub: switches for music, sound, vibration and the
// side of the element buttons, links to the terms of use and the privacy policy, a close button
// and the full-screen shade behind the panel (a press on it closes the panel too).
#include "engine/runtime/Component.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/data/Fwd.hpp"

namespace zem::quellar::view {

class SettingsView final : public engine::Component {
public:
    // Authored.
    engine::ui::Button* PrivatePolicyButton = nullptr;
    engine::ui::Button* TermsOfUseButton = nullptr;
    engine::ui::Button* CloseButton = nullptr;
    engine::ui::Button* BGShadeButton = nullptr;
    engine::ui::Toggle* MusicToggle = nullptr;
    engine::ui::Toggle* SoundToggle = nullptr;
    engine::ui::Toggle* VibrateToggle = nullptr;
    engine::ui::Toggle* ElementSelectorSideToggle = nullptr;

    void Show();
    void Hide();
    // Sets the switches from the record without calling their listeners: music and sound on when
    // their volume is above 0, vibration as stored, the side switch on for the left side.
    void PopulateView(const model::data::UserData& userData);
};

} // namespace zem::quellar::view
