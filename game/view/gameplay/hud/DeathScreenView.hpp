#pragma once
// DeathScreenView: the screen over a dead bubble. The rewarded panel counts down the offer of a
// respawn for a video; the restart panel offers restart and exit. The death state wires the
// buttons and drives the countdown.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/scene/GamePlayModel.hpp"

namespace zem::quellar::view {

class DeathScreenView final : public engine::Component {
public:
    engine::ui::Text* Title = nullptr;
    engine::ui::Text* LevelLabel = nullptr;
    engine::GameObject* RewardedPanel = nullptr;
    engine::ui::Text* RewardedCountText = nullptr;
    // The progress ring around the countdown, filled from 0 to 1.
    engine::ui::Image* RewardedProgressImage = nullptr;
    engine::ui::Button* ShowRewardedButton = nullptr;
    engine::ui::Button* NoThanksButton = nullptr;
    engine::GameObject* RestartPanel = nullptr;
    engine::ui::Button* RestartLevel = nullptr;
    engine::ui::Button* ExitButton = nullptr;

    // The title names what took the last of the health.
    void SetCause(model::scene::GamePlayModel::EDamageCause cause);
    static const char* TitleFor(model::scene::GamePlayModel::EDamageCause cause) noexcept;
    // Shows the rewarded panel (true) or the restart panel (false).
    void Show(bool isReardedMode);
    void Hide();
    bool IsShown() const;
};

} // namespace zem::quellar::view
