// The question that lets a player leave a level in play (Escape on a keyboard, Back on Android).
#include "engine/base/Log.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Time.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"
#include "game/view/gameplay/GamePlayStates.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"
#include "game/view/popup/popupresult/YesNoPopupResult.hpp"

namespace zem::quellar::view {

using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

void GamePlayMediator::WatchLeaveKey() {
    if (!engine::Input::Current().BackPressed()) return;
    if (_leaveAsked)
        AnswerLeaveQuestion(false);
    else if (IsCurrentState<GamePlayStatePlaying>())
        AskToLeave();
}

void GamePlayMediator::AskToLeave() {
    _leaveAsked = true;
    // The level stands still under the question: no damage, no darkness, no flight.
    _timeScaleBeforeLeave = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    _leaveConfig = popup::popupconfig::YesNoPopupConfig::GetYesNoPopupConfig(
        "Leave level?", "Your progress in this level is lost.", false);
    _leaveAnswer = ShowPopup(_leaveConfig);
    std::weak_ptr<bool> alive = _alive;
    _leaveAnswer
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

void GamePlayMediator::AnswerLeaveQuestion(bool leave) {
    if (!_leaveAsked || !_leaveAnswer.IsPending()) return;
    const auto& buttons = _leaveConfig->ButtonData();
    // "Yes" stands first, "No" second (nothing highlighted).
    auto result = dynamic_cast<popup::popupconfig::PopupConfig&>(*_leaveConfig).GetPopupResult();
    result->SetSelectedButton(buttons.at(leave ? 0 : 1));
    _leaveAnswer.Resolve(result);
}

void GamePlayMediator::OnLeaveAnswered(bool leave) {
    if (!_leaveAsked) return;
    _leaveAsked = false;
    if (engine::Time::TimeScale() == 0.0f) engine::Time::SetTimeScale(_timeScaleBeforeLeave);
    if (!leave) return;
    engine::Log::Info("GamePlay: the player left the level");
    Ads().ShowInterstitial();
    _bootstrapModel.LoadingProgress.SetValue(ELoadingProgress::MainHub);
}

} // namespace zem::quellar::view
