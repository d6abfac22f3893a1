// The level-finished state: progress is recorded and saved, the level cleared, and the next
// level (or the main hub) follows 1.5 s later.
#include "game/view/gameplay/GamePlayStates.hpp"

#include "engine/di/SignalBus.hpp"
#include "engine/rx/Timers.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/signal/SaveUserDataSignal.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

namespace zem::quellar::view {

namespace {
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;
} // namespace

// Starts the feedback, records the result and leaves the rest to timers. After a normal level the
// waiting panel comes at 1.0 s and the state changes at 1.5 s, so the panel is up for about half a
// second before that. The tutorial branch skips HandleLevelEnd and so has neither that panel nor
// the interstitial.
void GamePlayMediator::GamePlayStateLevelFinished::OnStateEnter() {
    GamePlayState::OnStateEnter();
    Audio().PlaySound(manager::ESoundName::GamePlayExitSuccess);
    View.SetIsWaiting(false);
    View.ShowFinished(RemoteDataModel.ShowTutorials());
    Mediator.SpawnEffect(installer::EEffectType::PlasmaExplosion, BubbleFacade.Transform().Position(), 3);
    HideInput();
    if (RemoteDataModel.ShowTutorials()) {
        Analytics().LogEvent(manager::EAnalyticEvent::TutorialComplete);
        RemoteDataModel.CompleteTutorial();
        // Fired after CompleteTutorial, so the save is requested once the completion has been
        // recorded.
        Signals.Fire(installer::SaveUserDataSignal{});
    } else {
        HandleLevelEnd();
    }
    Disposables.Add(engine::Timers::After(1.5f, [this] {
        // The result picks the way out: true loads a level through the Load state, false leaves
        // gameplay for the main hub.
        if (RemoteDataModel.SetToCurrentLevel())
            GamePlayModel.GamePlayState.SetValue(EGamePlayState::Load);
        else
            BootstrapModel.LoadingProgress.SetValue(ELoadingProgress::MainHub);
    }));
    // The level is emptied on entry, not when the timer above fires.
    Mediator.DeSpawnAllHurdles();
    Mediator.DeSpawnAllAllies();
}

void GamePlayMediator::GamePlayStateLevelFinished::HandleLevelEnd() {
    // Taken before UpdateClearLevel so that the analytics report the level just played, even if
    // the update changes the current one. With no level the number reported is 0.
    const model::data::LevelDataPtr finished = RemoteDataModel.CurrentLevel.Value();
    RemoteDataModel.UpdateClearLevel();
    const int32_t number = finished != nullptr ? finished->Number() : 0;
    // Pusher levels use the same end event as the death state, with true here for a win and false
    // there; other modes log their own event with the number as a parameter.
    if (RemoteDataModel.GameMode.Value() == model::remote::EGameMode::Pusher)
        Analytics().LevelEndEvent(number, true);
    else
        Analytics().LogEvent(manager::EAnalyticEvent::InfiniteLevelEnd, "Level", static_cast<int64_t>(number));
    // The delay must stay below the 1.5 s of OnStateEnter, or the state would change before the
    // panel is shown. With no upcoming level the panel still appears, but its level isn't set
    // here.
    Disposables.Add(engine::Timers::After(1.0f, [this] {
        // The panel names the level about to load, not the one just finished.
        if (const model::data::LevelDataPtr next = RemoteDataModel.UpcomingLevel())
            View.SetWaitingLevel(*next, RemoteDataModel.ShowTutorials());
        View.SetIsWaiting(true);
        Mediator.Ads().ShowInterstitial();
    }));
}

} // namespace zem::quellar::view
