/*
 * Switches the tutorial panels so that the one matching the current step is active, and remembers
 * the steps already given. SetTutorialType does all the switching; Resume goes through it with
 * None, which matches no panel and so closes whatever is open. Time stopped by PauseTime is
 * restarted in this class only by Resume.
 */
#include "game/view/gameplay/hud/TutorialScreenView.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Time.hpp"

#include <algorithm>

namespace zem::quellar::view {

using installer::ETutorialType;

namespace {

const char* TutorialName(ETutorialType type) {
    switch (type) {
    case ETutorialType::None: return "None";
    case ETutorialType::LearnToSwipe: return "LearnToSwipe";
    case ETutorialType::Damage: return "Damage";
    case ETutorialType::DarkDeath: return "DarkDeath";
    case ETutorialType::SwitchElement: return "SwitchElement";
    case ETutorialType::JumpInAir: return "JumpInAir";
    }
    return "?";
}

void SetActive(engine::GameObject* panel, bool active) {
    if (panel != nullptr) panel->SetActive(active);
}

} // namespace

void TutorialScreenView::SetTutorialType(ETutorialType tutorialType) {
    // A step counts as completed once it is shown, not when it is dismissed. Asking for it again
    // falls back to None, so no panel opens and time is not stopped by this call.
    if (std::find(_completedTutorials.begin(), _completedTutorials.end(), tutorialType) != _completedTutorials.end()) {
        engine::Log::Error("Done with Tutorial: {0}", TutorialName(tutorialType));
        _tutorialType = ETutorialType::None;
    } else {
        _tutorialType = tutorialType;
        // None is never recorded, because Resume passes it every time; a recorded None would log
        // an error on each later Resume.
        if (tutorialType != ETutorialType::None) _completedTutorials.push_back(tutorialType);
    }
    SetActive(SwipePanel, _tutorialType == ETutorialType::LearnToSwipe);
    SetActive(DamagePanel, _tutorialType == ETutorialType::Damage);
    SetActive(ElementSelectionPanel, _tutorialType == ETutorialType::SwitchElement);
    SetActive(DeathPanel, _tutorialType == ETutorialType::DarkDeath);
    SetActive(InAirJumpPanel, _tutorialType == ETutorialType::JumpInAir);
    if (_tutorialType == ETutorialType::Damage || _tutorialType == ETutorialType::DarkDeath ||
        _tutorialType == ETutorialType::JumpInAir) {
        PauseTime();
    }
}

void TutorialScreenView::PauseTime() {
    engine::Time::SetTimeScale(0.0f);
}

void TutorialScreenView::Resume() {
    engine::Time::SetTimeScale(1.0f);
    SetTutorialType(ETutorialType::None);
}

void TutorialScreenView::Show() {
    GameObject().SetActive(true);
}

void TutorialScreenView::Hide() {
    GameObject().SetActive(false);
}

} // namespace zem::quellar::view
