#pragma once

namespace zem::quellar::view::scene {

// The scene names.
struct Scenes {
    static constexpr const char* Bootstrap = "bootstrap";
    static constexpr const char* Popup = "popup";
    static constexpr const char* Hud = "hud"; // no code loads it
    static constexpr const char* MainHub = "mainhub";
    static constexpr const char* GamePlay = "gameplay";
};

} // namespace zem::quellar::view::scene
