// The death state: feedback, then the rewarded respawn offer or the restart panel; in the
// tutorial the player respawns by itself.
#include "game/view/gameplay/GamePlayStates.hpp"

#include "engine/base/FloatText.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/manager/ERemoteConfigKey.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"
#include "game/view/popup/popupconfig/YesNoPopupResult.hpp"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zem::quellar::view {

namespace {

using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;
using manager::ESoundName;

// The remote delay before "no thanks" is offered, in seconds; the default 3 when the value is
// not a number.
float NoThanksDelay(const manager::AnalyticsManager& analytics) {
    const std::string text = analytics.GetValue(manager::ERemoteConfigKey::rewarded_no_thanks_delay);
    const std::optional<float> parsed = engine::ParseFloat(text);
    if (!parsed || !std::isfinite(*parsed)) {
        engine::Log::Error("rewarded_no_thanks_delay '{0}' is not a number of seconds; 3 is used", text);
        return 3.0f;
    }
    return *parsed;
}

void SetActive(engine::ui::Button* button, bool active) {
    if (button != nullptr) button->GameObject().SetActive(active);
}

} // namespace

void GamePlayMediator::GamePlayStateDeath::OnStateEnter() {
    GamePlayState::OnStateEnter();
    RemoteDataModel.Vibrate();
    Audio().PlaySound(ESoundName::GamePlayExitDeath);
    DeathScreenView* screen = View.DeathScreen;
    const model::data::LevelData* level = RemoteDataModel.CurrentLevel.Value().get();
    if (screen != nullptr && screen->LevelLabel != nullptr && level != nullptr)
        screen->LevelLabel->SetText("Level " + level->Id);
    if (screen != nullptr) screen->SetCause(GamePlayModel.LastDamageCause);
    View.SetIsWaiting(false);
    if (screen != nullptr) {
        if (screen->ShowRewardedButton != nullptr)
            Disposables.Add(screen->ShowRewardedButton->OnClick().AddListener([this] { OnShowRewardedClicked(); }));
        if (screen->NoThanksButton != nullptr)
            Disposables.Add(screen->NoThanksButton->OnClick().AddListener([this] { OnNoThanksButtonClicked(); }));
        if (screen->RestartLevel != nullptr)
            Disposables.Add(screen->RestartLevel->OnClick().AddListener([this] { RestartLevel(); }));
        if (screen->ExitButton != nullptr)
            Disposables.Add(screen->ExitButton->OnClick().AddListener([this] { OnExitButtonClicked(); }));
    } else {
        engine::Log::Error("GamePlayStateDeath: the view has no death screen; the level restarts by itself");
    }
    Mediator.SpawnEffect(installer::EEffectType::DustExplosion, BubbleFacade.Transform().Position(), 3);
    // The hidden bubble leaves no ally, so the ally's health bar would stay up under the death
    // screen; it comes back with the next ally the bubble enters after a respawn.
    BubbleFacade.ResetAllyHealthUI();
    HideInput();
    if (BubbleFacade.BubbleBody != nullptr) BubbleFacade.BubbleBody->SetIsKinematic(true);
    Disposables.Add(engine::Timers::After(1.5f, [this] {
        if (RemoteDataModel.ShowTutorials()) {
            RespawnPlayer();
            return;
        }
        if (const model::data::LevelData* current = RemoteDataModel.CurrentLevel.Value().get())
            Analytics().LevelEndEvent(current->Number(), false);
        if (View.DeathScreen == nullptr) {
            RestartLevel();
            return;
        }
        if (Mediator.Ads().IsRewardedReady())
            ShowRewardedScreen();
        else
            ShowRestartScreen();
    }));
}

void GamePlayMediator::GamePlayStateDeath::OnStateExit() {
    GamePlayState::OnStateExit();
    _rewardedCountDisposible.Dispose();
    if (View.DeathScreen != nullptr) View.DeathScreen->Hide();
    engine::Time::SetTimeScale(1.0f);
}

void GamePlayMediator::GamePlayStateDeath::ShowRewardedScreen() {
    DeathScreenView& screen = *View.DeathScreen;
    SetActive(screen.NoThanksButton, false);
    Disposables.Add(engine::Timers::After(NoThanksDelay(Analytics()),
                                          [this] { SetActive(View.DeathScreen->NoThanksButton, true); }));
    _rewardedCount = 11;
    _rewardedCountDisposible = engine::Timers::Every(
        1.0f,
        [this] {
            --_rewardedCount;
            DeathScreenView& shown = *View.DeathScreen;
            if (_rewardedCount < 0) {
                _rewardedCountDisposible.Dispose();
                ShowRestartScreen();
                return;
            }
            if (shown.RewardedCountText != nullptr) shown.RewardedCountText->SetText(std::to_string(_rewardedCount));
            if (shown.RewardedProgressImage != nullptr)
                shown.RewardedProgressImage->SetFillAmount(static_cast<float>(_rewardedCount) / 10.0f);
        },
        true);
    screen.Show(true);
}

void GamePlayMediator::GamePlayStateDeath::ShowRestartScreen() {
    if (View.DeathScreen != nullptr) View.DeathScreen->Show(false);
}

void GamePlayMediator::GamePlayStateDeath::OnNoThanksButtonClicked() {
    Audio().PlaySound(ESoundName::ButtonClick);
    // The countdown runs on unseen and shows the restart panel once more when it runs out.
    if (View.DeathScreen != nullptr) View.DeathScreen->Show(false);
}

void GamePlayMediator::GamePlayStateDeath::OnShowRewardedClicked() {
    Audio().PlaySound(ESoundName::ButtonClick);
    if (View.DeathScreen != nullptr) View.DeathScreen->Hide();
    // The tap is the player's side of the bargain: the respawn comes at once, whatever the video
    // then does (watched, closed early, or none to show). Paying the video's reward is the ads
    // service's business. The video holds the game paused while it is up, the respawned level
    // included, and gives the level its time step back as it closes.
    Mediator.Ads().ShowRewarded();
    Analytics().LogEvent(manager::EAnalyticEvent::ShowRewardedClicked);
    RespawnPlayer();
}

void GamePlayMediator::GamePlayStateDeath::OnExitButtonClicked() {
    Audio().PlaySound(ESoundName::ButtonClick);
    Mediator.Ads().ShowInterstitial();
    BootstrapModel.LoadingProgress.SetValue(ELoadingProgress::MainHub);
}

void GamePlayMediator::GamePlayStateDeath::RespawnPlayer() {
    const auto y = static_cast<int32_t>(std::trunc(BubbleFacade.Transform().Position().y));
    const int32_t range = Mediator._levelData != nullptr ? Mediator._levelData->VerticalRangeMin : 0;
    const auto low = static_cast<float>(y - range);
    const auto high = static_cast<float>(y + range);
    // Everything registered in [y - range, y + range) goes, so the new starting bubble stands free.
    std::vector<model::data::AllyObjectData> allies;
    for (auto it = Mediator._allyBubbleViewsWithY.lower_bound(low);
         it != Mediator._allyBubbleViewsWithY.end() && it->first < high; ++it)
        if (const model::data::AllyObjectData* data = it->second->Data()) allies.push_back(*data);
    for (const model::data::AllyObjectData& data : allies) Mediator.DeSpawnAllyOnCommand(data);
    std::vector<model::data::HurdleObjectData> hurdles;
    for (auto it = Mediator._hurdleViewsWithY.lower_bound(low);
         it != Mediator._hurdleViewsWithY.end() && it->first < high; ++it)
        if (const model::data::HurdleObjectData* data = it->second->HurdleData()) hurdles.push_back(*data);
    for (const model::data::HurdleObjectData& data : hurdles) Mediator.DeSpawnHurdleOnCommand(data);

    Mediator.SpawnAlly(RemoteDataModel.GenerateStartingBubbleAt(static_cast<float>(y)));
    Mediator.ResetPlayer(0.0f, static_cast<float>(y));
    Mediator.ShowHealthEffect(100.0f, false);
    GamePlayModel.GamePlayState.SetValue(EGamePlayState::Playing);
}

void GamePlayMediator::GamePlayStateDeath::RestartLevel() {
    Audio().PlaySound(ESoundName::ButtonClick);
    View.SetIsWaiting(true);
    if (BubbleFacade.BubbleBody != nullptr) BubbleFacade.BubbleBody->SetIsKinematic(true);
    BubbleFacade.ResetAllyHealthUI();
    Mediator.DeSpawnAllAllies();
    Mediator.DeSpawnAllHurdles();
    if (!RemoteDataModel.ShowTutorials()) Mediator.Ads().ShowInterstitial();
    GamePlayModel.GamePlayState.SetValue(EGamePlayState::Load);
}

void GamePlayMediator::GamePlayStateDeath::ShowPopupSample() {
    // A developer aid: the same outcomes through a yes/no dialog of the popup system. An answer
    // that comes after the death state was left (a respawn or restart by other means) is dropped.
    // The popup scene outlives this one: the answer may come after the mediator is gone.
    std::weak_ptr<bool> alive = Mediator._alive;
    Mediator.ShowPopup(popup::popupconfig::YesNoPopupConfig::GetYesNoPopupConfig("Player Died", "Respawn?", true))
        .Then([this, alive](const zem::core::view::PopupResultPtr& result) {
            const std::shared_ptr<bool> living = alive.lock();
            if (!living || !*living || !Mediator.IsCurrentState<GamePlayStateDeath>()) return;
            auto answer = popup::popupresult::YesNoPopupResult::From(result);
            if (answer && answer->Yes()) {
                engine::Log::Info("Yes Button Clicked.");
                RespawnPlayer();
            } else if (answer && answer->No()) {
                engine::Log::Info("No Button Clicked.");
                RestartLevel();
            }
        })
        .Catch([this, alive](const engine::ErrorPtr& error) {
            engine::Log::Error(error->FullText());
            const std::shared_ptr<bool> living = alive.lock();
            if (living && *living) BootstrapModel.LoadingProgress.SetValue(ELoadingProgress::MainHub);
        });
}

} // namespace zem::quellar::view
