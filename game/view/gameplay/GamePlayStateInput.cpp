// What the gameplay states ask of the input layer and of the tutorial screen.
#include "game/view/gameplay/GamePlayStates.hpp"

#include "engine/ui/Image.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/TutorialScreenView.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"

namespace zem::quellar::view {

namespace {

using model::data::EElementalType;

// Missing renderers count as no sprite, so the picture is switched off and doesn't keep showing an
// earlier element.
void ShowElement(engine::ui::Image* picture, GamePlayRenderers* renderers, EElementalType element) {
    if (picture == nullptr) return;
    // The element's cell of the shared picture texture; nothing is drawn for None.
    engine::ui::SpritePtr sprite = renderers != nullptr ? renderers->ElementSprite(element) : nullptr;
    // This test has to come before the next line, which moves the sprite away.
    picture->SetEnabled(sprite != nullptr);
    if (sprite != nullptr) picture->SetSprite(std::move(sprite));
}

} // namespace

void GamePlayMediator::GamePlayState::ShowInput() {
    if (InputFacade != nullptr) InputFacade->Show();
}

void GamePlayMediator::GamePlayState::HideInput() {
    if (InputFacade != nullptr) InputFacade->Hide();
}

// Ties the tutorial screen to the gameplay model through three subscriptions and starts the swipe
// step. Outside the tutorial it returns before touching the step or subscribing to anything.
void GamePlayMediator::GamePlayStatePlaying::HandleTutorials() {
    if (!RemoteDataModel.ShowTutorials()) return;
    TutorialScreenView* screen = View.TutorialScreen;
    GamePlayRenderers* renderers = Mediator._gamePlayRenderers;
    GamePlayModel.CurrentTutorialStep.SetValue(installer::ETutorialType::LearnToSwipe);
    // The screen is checked for null inside the callback and not before subscribing, because the
    // step must still advance when there is no screen to draw on.
    Disposables.Add(GamePlayModel.CurrentBubbleElement.Subscribe([this, screen, renderers](EElementalType element) {
        if (screen != nullptr)
            for (engine::ui::Image* picture : screen->CurrentElement) ShowElement(picture, renderers, element);
        // The match is tested only when the bubble's element is reported. A new target alone
        // redraws its picture in the last subscription but doesn't end the step.
        if (element == GamePlayModel.TargetedElement.Value())
            GamePlayModel.CurrentTutorialStep.SetValue(installer::ETutorialType::None);
    }));
    // The screen follows the step held in the model, so the step set to None above reaches it
    // through here and needs no direct call.
    Disposables.Add(GamePlayModel.CurrentTutorialStep.Subscribe([screen](installer::ETutorialType step) {
        if (screen != nullptr) screen->SetTutorialType(step);
    }));
    Disposables.Add(GamePlayModel.TargetedElement.Subscribe([screen, renderers](EElementalType targeted) {
        if (screen != nullptr) ShowElement(screen->TargetedElement, renderers, targeted);
    }));
}

} // namespace zem::quellar::view
