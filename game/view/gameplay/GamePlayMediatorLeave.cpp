// The question that lets a player leave a level in play (Escape on a keyboard, Back on Android).
#include "core/model/PopupSystemDataModel.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Time.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"
#include "game/view/gameplay/GamePlayStates.hpp"
#include "game/view/popup/popupconfig/PopupConfig.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"
#include "game/view/popup/popupconfig/YesNoPopupResult.hpp"

namespace zem::quellar::view {

using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

void GamePlayMediator::WatchLeaveKey() {
    if (!engine::Input::Current().BackPressed()) return;
    // Over the open question the key is the dialog's: it presses the question's No button. The
    // frame that closed the question, or any dialog, used its key already (the dialog's turn
    // comes first).
    if (_leaveAsked || _dialogClosedFrame == engine::Time::FrameCount()) return;
    // Under a full-screen ad the key is not the level's: the question would wait hidden behind
    // the video and greet the player who closes it.
    if (Ads().IsGamePausedByAd()) return;
    // Nor under a dialog that stands over the level (the rating dialog, say): the question would
    // open hidden behind it and meet the player after its answer. A dialog with a back button
    // takes the key itself.
    if (_popupSystemDataModel.AnyDialogShown()) return;
    if (IsCurrentState<GamePlayStatePlaying>()) AskToLeave();
}

void GamePlayMediator::AskToLeave() {
    _leaveAsked = true;
    // The level stands still under the question: no damage, no darkness, no flight.
    _timeScaleBeforeLeave = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    const auto question = popup::popupconfig::YesNoPopupConfig::GetYesNoPopupConfig(
        "Leave level?", "Your progress in this level is lost.", false);
    // "Yes" first, "No" last: a dialog highlights its last button by that place alone (buttons
    // carry no colour of their own), and the highlighted answer here is the safe one, playing on.
    // Escape and Back press No.
    auto& config = dynamic_cast<popup::popupconfig::PopupConfig&>(*question);
    config.SetBackButton(config.ButtonData().at(1));
    std::weak_ptr<bool> alive = _alive;
    ShowPopup(question)
        .Then([this, alive](const zem::core::view::PopupResultPtr& result) {
            const std::shared_ptr<bool> living = alive.lock();
            if (!living || !*living) return;
            const auto answer = popup::popupresult::YesNoPopupResult::From(result);
            OnLeaveAnswered(answer && answer->Yes());
        })
        .Catch([this, alive](const engine::ErrorPtr& error) {
            engine::Log::Error(error->FullText());
            const std::shared_ptr<bool> living = alive.lock();
            if (living && *living) OnLeaveAnswered(false);
        });
}

void GamePlayMediator::OnLeaveAnswered(bool leave) {
    if (!_leaveAsked) return;
    _leaveAsked = false;
    _dialogClosedFrame = engine::Time::FrameCount();
    if (engine::Time::TimeScale() == 0.0f) engine::Time::SetTimeScale(_timeScaleBeforeLeave);
    if (!leave) return;
    engine::Log::Info("GamePlay: the player left the level");
    Ads().ShowInterstitial();
    _bootstrapModel.LoadingProgress.SetValue(ELoadingProgress::MainHub);
}

} // namespace zem::quellar::view
