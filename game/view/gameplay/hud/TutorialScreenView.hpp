#pragma once
// TutorialScreenView: the tutorial level's explanation panels. Each step is shown at most once per
// gameplay scene; the steps that need the player's attention freeze time until the panel's
// Resume control is pressed.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/data/ETutorialType.hpp"

#include <vector>

namespace zem::quellar::view {

class TutorialScreenView final : public engine::Component {
public:
    // The element of what the bubble is in, and pictures of the bubble's own element.
    engine::ui::Image* TargetedElement = nullptr;
    std::vector<engine::ui::Image*> CurrentElement;
    engine::GameObject* SwipePanel = nullptr;
    engine::GameObject* DamagePanel = nullptr;
    engine::GameObject* ElementSelectionPanel = nullptr;
    engine::GameObject* DeathPanel = nullptr;
    engine::GameObject* InAirJumpPanel = nullptr;

    installer::ETutorialType TutorialType() const noexcept { return _tutorialType; }
    void SetTutorialType(installer::ETutorialType tutorialType);
    void PauseTime();
    void Resume();
    void Show();
    void Hide();

private:
    installer::ETutorialType _tutorialType = installer::ETutorialType::None;
    std::vector<installer::ETutorialType> _completedTutorials;
};

} // namespace zem::quellar::view
