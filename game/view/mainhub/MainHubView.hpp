#pragma once
// MainHubView: the menu screen: the two play buttons with their level labels (campaign "7/30",
// endless "101/?"), the settings button and the settings panel. The menu layout stands in
// Container, which SetBottom lifts clear of the banner.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::view {

class MainHubView final : public engine::Component {
public:
    // Authored.
    engine::RectTransform* Container = nullptr;
    engine::ui::Button* PusherButton = nullptr;
    engine::ui::Button* PusherInfiniteButton = nullptr;
    engine::ui::Text* LevelPusher = nullptr;
    engine::ui::Text* LevelInfinite = nullptr;
    // Hidden while the menu shows.
    engine::GameObject* Slider = nullptr;
    // Not written by the code.
    engine::ui::Text* LevelNumber = nullptr;
    engine::ui::Button* SettingsButton = nullptr;
    view::SettingsView* SettingsView = nullptr;

    void Show();
    void Hide();
    // The menu layout starts `distance` canvas units above the bottom of the screen.
    void SetBottom(float distance);
};

} // namespace zem::quellar::view
