// The gameplay state machine's transitions on a small real scene: death with its screens,
// respawn, restart and exit; the level's end with and without a next level; the exit button.
#include "tests/game/view/gameplay/GamePlaySceneFixture.hpp"

#include "engine/runtime/Time.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/services/LocalAdsService.hpp"
#include "game/signal/SaveUserDataSignal.hpp"

namespace {

using namespace zem::quellar;
using namespace zem::quellar::gametest;

// Drives the state machine from outside on one loaded scene: a test writes a model value or clicks
// a button, lets frames run, then reads the state, the panels and the time scale. Fill rate,
// tutorial flag and current level are set before the scene loads. State changes show at once in
// the model, while the screens and follow-up states come after a delay of about 1.5 s, which is
// why many waits are 1.6 s.
class GamePlayStatesTest : public ::testing::Test {
protected:
    // Works through the health value alone, and the state must have changed by the time SetValue
    // returns, as no frame runs in between. A failed ASSERT leaves only this helper, so the
    // calling test would go on.
    void Die() {
        s.Model().CurrentHealth.SetValue(0.0f);
        ASSERT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Death);
    }
    // Looks at the parents too, so a panel that is switched on inside a hidden death screen counts
    // as not shown.
    bool Shown(engine::GameObject* panel) { return panel->ActiveInHierarchy(); }
    // The cast is to a reference, so a different bound ads service throws std::bad_cast here
    // instead of giving null.
    engine::services::LocalAdsService& Ads() {
        return dynamic_cast<engine::services::LocalAdsService&>(s.game.Resolve<engine::services::IAdsService>());
    }

    GamePlaySceneFixture s;
    engine::LogCapture quiet;
};

TEST_F(GamePlayStatesTest, WithNoRewardedVideoReadyDeathOffersTheRestartPanelAfterAPause) {
    // With a fill rate of zero no video becomes ready, which forces the restart branch.
    Ads().Settings().FillRate = 0.0f;
    s.LoadAndPlay();
    Die();
    EXPECT_FALSE(s.bubble->GameObject().ActiveSelf());
    EXPECT_TRUE(s.bubble->BubbleBody->IsKinematic());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The two waits bracket the pause: nothing at 1.4 s, the panel at 1.6 s.
    s.RunSeconds(1.4f);
    EXPECT_FALSE(s.deathScreen->GameObject().ActiveSelf());
    s.RunSeconds(0.2f);
    EXPECT_TRUE(Shown(s.deathScreen->RestartPanel));
    EXPECT_FALSE(Shown(s.deathScreen->RewardedPanel));
}

TEST_F(GamePlayStatesTest, AReadyRewardedVideoIsOfferedForTenSecondsThenTheRestartPanel) {
    s.LoadAndPlay();
    s.RunSeconds(2.0f); // the rewarded video loads
    Die();
    // Just past the pause, so less than a second of the countdown has gone and it still reads 10.
    s.RunSeconds(1.55f);
    ASSERT_TRUE(Shown(s.deathScreen->RewardedPanel));
    EXPECT_EQ(s.deathScreen->RewardedCountText->GetText(), "10");
    EXPECT_FALSE(s.deathScreen->NoThanksButton->GameObject().ActiveSelf()) << "no thanks waits 3 s";
    // Now 4.55 s after the death, about 3 s into the offer: 10 - 3 = 7, and the button has just
    // appeared.
    s.RunSeconds(3.0f);
    EXPECT_TRUE(s.deathScreen->NoThanksButton->GameObject().ActiveSelf());
    EXPECT_EQ(s.deathScreen->RewardedCountText->GetText(), "7");
    // About 10 s into the offer the count is 0, yet the panel stays; the swap comes within the
    // following second.
    s.RunSeconds(7.0f);
    EXPECT_EQ(s.deathScreen->RewardedCountText->GetText(), "0");
    EXPECT_TRUE(Shown(s.deathScreen->RewardedPanel));
    s.RunSeconds(1.0f);
    EXPECT_TRUE(Shown(s.deathScreen->RestartPanel));
    EXPECT_FALSE(Shown(s.deathScreen->RewardedPanel));
}

TEST_F(GamePlayStatesTest, ContinueRespawnsAtOnceTheLevelStandsStillUnderTheVideoAndTheNextDeathOffersItAgain) {
    // Differs from both 0 and 1, so the scale read at the end can be told apart from a paused or a
    // default one.
    s.level->TimeStep = 0.8f;
    s.LoadAndPlay();
    s.RunSeconds(2.0f);
    Die();
    s.RunSeconds(1.6f);
    ASSERT_TRUE(Shown(s.deathScreen->RewardedPanel));
    s.deathScreen->ShowRewardedButton->OnClick().Invoke();
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing) << "at once, not after the video";
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f);
    EXPECT_FALSE(s.deathScreen->GameObject().ActiveSelf());
    ASSERT_NE(Ads().Overlay(), nullptr);
    s.RunFrame(); // the video's pause holds over the scale the respawned level set
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    // Copies taken once the scale is zero, to compare with after 16 s of frames.
    const glm::vec3 darkness = s.view->Dark->Position();
    const glm::vec3 bubble = s.bubble->Transform().Position();
    s.RunSeconds(16.0f);
    EXPECT_EQ(s.view->Dark->Position(), darkness) << "nothing moves under the video";
    EXPECT_EQ(s.bubble->Transform().Position(), bubble);
    // The video ends only here; one frame later the level's own scale is back.
    Ads().Overlay()->Close();
    s.RunFrame();
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.8f);

    s.RunSeconds(1.0f);
    Die();
    s.RunSeconds(1.6f);
    // Whether another video has loaded by now is not fixed by the test, so it asks the mediator
    // and expects exactly the matching panel.
    const bool ready = s.Mediator().Ads().IsRewardedReady();
    EXPECT_EQ(Shown(s.deathScreen->RewardedPanel), ready);
    EXPECT_EQ(Shown(s.deathScreen->RestartPanel), !ready);
}

TEST_F(GamePlayStatesTest, RestartSetsTheSameLevelUpAgain) {
    Ads().Settings().FillRate = 0.0f;
    s.LoadAndPlay();
    // Takes one ally away first, so the full count of 40 below shows that the level was really set
    // up anew.
    s.Mediator().DeSpawnAllyOnCommand(s.level->Allies[5]);
    Die();
    s.RunSeconds(1.6f);
    s.deathScreen->RestartLevel->OnClick().Invoke();
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Load);
    EXPECT_FALSE(s.deathScreen->GameObject().ActiveSelf()) << "the death screen goes with its state";
    // Stops at full progress; the limit of 100 frames keeps a stuck load from hanging the test.
    for (int i = 0; i < 100 && s.view->LoadProgress() < 1.0f; ++i) s.RunFrame();
    EXPECT_EQ(s.Mediator().AllyViews().size(), 40u);
    EXPECT_EQ(s.Mediator().HurdleViews().size(), 12u);
    // Loading being complete is not enough: the load state also waits out its own delay before
    // play starts.
    s.RunSeconds(1.6f);
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing);
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f);
}

TEST_F(GamePlayStatesTest, TheDeathScreensExitGoesBackToTheMainHub) {
    Ads().Settings().FillRate = 0.0f;
    s.LoadAndPlay();
    Die();
    s.RunSeconds(1.6f);
    s.deathScreen->ExitButton->OnClick().Invoke();
    EXPECT_EQ(s.LoadingProgress(), ELoadingProgress::MainHub);
}

TEST_F(GamePlayStatesTest, InTheTutorialADeathRespawnsThePlayerWhereItWasWithRoomAround) {
    s.remote.UserData->ShowTutorials = true;
    s.LoadAndPlay();
    // A kinematic body is not moved by physics, so the bubble dies at exactly the height set next.
    s.bubble->BubbleBody->SetIsKinematic(true);
    s.bubble->Transform().SetPosition({0.0f, 57.3f, 0.1f});
    Die();
    // No button is clicked: the tutorial respawns by itself after the usual pause.
    s.RunSeconds(1.6f);
    ASSERT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing);
    EXPECT_FALSE(Shown(s.deathScreen->RestartPanel));
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f);
    // Dying at 57.3 brings the bubble back at the whole height 57.
    EXPECT_EQ(s.bubble->Transform().Position().y, 57.0f);
    // VerticalRangeMin 6: nothing registered in [51, 63) but the new starting bubble at 57.
    for (const auto& [y, view] : s.Mediator().AllyViewsWithY())
        if (y >= 51.0f && y < 63.0f) {
            EXPECT_EQ(y, 57.0f);
            EXPECT_NE(dynamic_cast<view::IndestructibleAllyView*>(view), nullptr);
        }
    // The ally at 60 and the hurdle at 55 both lie inside the cleared range around 57.
    EXPECT_EQ(s.Mediator().AllyViewsWithY().count(60.0f), 0u);
    EXPECT_EQ(s.Mediator().HurdleViewsWithY().count(55.0f), 0u);
    EXPECT_EQ(s.Mediator().AllyViews().size(), 40u) << "the ally at 60 gave way to the one at 57";
    // The label shows the change in health, from 0 to 100.
    EXPECT_EQ(s.healthLabel->GetText(), "+100");
}

TEST_F(GamePlayStatesTest, TheExitButtonLeavesForTheMainHubOutsideTheTutorial) {
    s.LoadAndPlay();
    s.backButton->OnClick().Invoke();
    EXPECT_EQ(s.LoadingProgress(), ELoadingProgress::MainHub);
}

TEST_F(GamePlayStatesTest, SkippingTheTutorialCompletesItAndPlaysTheFirstLevel) {
    s.remote.UserData->ShowTutorials = true;
    // The skip must start from the tutorial's own level for the move to level 1 to mean anything.
    s.remote.CurrentLevel.SetValue(s.game.Resolve<model::StaticDataModel>().MetaData->Tutorial);
    int saves = 0;
    engine::Subscription saveWatch = s.game.Signals().Subscribe<installer::SaveUserDataSignal>([&] { ++saves; });
    s.LoadAndPlay();
    s.backButton->OnClick().Invoke();
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::LevelFinished);
    EXPECT_FALSE(s.remote.UserData->ShowTutorials);
    // A frame runs before the saves are counted, and the skip must cause exactly one.
    s.RunFrame();
    EXPECT_EQ(saves, 1);
    s.RunSeconds(1.6f);
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Load);
    EXPECT_EQ(s.remote.CurrentLevel.Value()->Id, "1");
    EXPECT_NE(s.LoadingProgress(), ELoadingProgress::MainHub);
}

TEST_F(GamePlayStatesTest, FinishingTheLastCampaignLevelReturnsToTheMainHub) {
    // The current level is derived from the user data, so the number has to be written before
    // SetToCurrentLevel.
    s.remote.UserData->PusherLevel = 1;
    s.remote.SetToCurrentLevel();
    s.LoadAndPlay();
    // Sets the end state directly instead of playing to the goal.
    s.Model().GamePlayState.SetValue(EGamePlayState::LevelFinished);
    s.RunSeconds(1.6f);
    // Progress still moves from 1 to 2 although no level follows.
    EXPECT_EQ(s.remote.UserData->PusherLevel, 2);
    EXPECT_EQ(s.LoadingProgress(), ELoadingProgress::MainHub);
}

TEST_F(GamePlayStatesTest, LeavingTheSceneEndsTheStatesTimersAndRestoresTheTimeScale) {
    // Load without play leaves the load state's timer pending while the scene is unloaded.
    s.Load();
    engine::AsyncOperationPtr unload = s.game.runtime.Scenes().UnloadSceneAsync("gameplay");
    for (int i = 0; i < 20 && !unload->IsDone(); ++i) s.RunFrame();
    ASSERT_TRUE(unload->IsDone());
    s.RunSeconds(2.0f); // the load state's 1.5 s would have fired here
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
