#pragma once
// MainHubViewLayout: the menu of the "mainhub" scene. The loading view's night sky and glowing
// bubble with the title, the two ways to play as large glowing cards (the campaign with its
// progress "7/30", the endless climb with "101/?"), a gear button for the settings, and the
// settings panel: a shade over the menu, and a glowing panel with on/off switches for music,
// sound, vibration and the side of the element buttons, the two page links and a close button.
#include "engine/runtime/Fwd.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::content {

class MainHubViewLayout {
public:
    // Lays the menu out under `canvas` (a root canvas of 1080 x 1920 reference units) and returns
    // its view with every field set; the settings panel starts hidden.
    static view::MainHubView& Build(engine::GameObject& canvas);
};

} // namespace zem::quellar::content
