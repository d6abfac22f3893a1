// The tutorial steps as play sets them, forwarded by the playing state to the tutorial screen:
// each shown once, the freezing ones holding time until Resume.
#include "tests/game/view/gameplay/GamePlaySceneFixture.hpp"

#include "engine/runtime/Time.hpp"

namespace {

using namespace zem::quellar;
using namespace zem::quellar::gametest;
using installer::ETutorialType;

// Plays a tutorial level and provokes each step by placing the bubble or changing its element,
// then checks which panel is on show and whether time stands still. The tutorial flag is set
// before loading, so play begins with the swipe step already showing. A step asked for again is
// refused with an error in the log, and the tests read that log to prove the request was made.
class TutorialStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.remote.UserData->ShowTutorials = true;
        s.LoadAndPlay();
    }
    // The one panel on show, or null.
    engine::GameObject* Shown() {
        // Reads each panel's own flag, not its parents'. A second active panel fails the test
        // without stopping it, and the last one found is returned.
        engine::GameObject* shown = nullptr;
        for (engine::GameObject* panel :
             {s.tutorialScreen->SwipePanel, s.tutorialScreen->DamagePanel, s.tutorialScreen->ElementSelectionPanel,
              s.tutorialScreen->DeathPanel, s.tutorialScreen->InAirJumpPanel})
            if (panel->ActiveSelf()) {
                EXPECT_EQ(shown, nullptr) << "two panels at once";
                shown = panel;
            }
        return shown;
    }

    GamePlaySceneFixture s;
    engine::LogCapture log;
};

TEST_F(TutorialStepsTest, PlayStartsWithTheSwipePanelWithoutFreezing) {
    EXPECT_TRUE(s.tutorialScreen->GameObject().ActiveSelf());
    EXPECT_EQ(Shown(), s.tutorialScreen->SwipePanel);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), s.level->TimeStep);
}

TEST_F(TutorialStepsTest, TheFirstHurdleTouchFreezesOnTheDamagePanelUntilResumeAndIsNotShownAgain) {
    s.PlaceBubble({0.0f, 5.0f, 0.0f});
    s.RunFrame();
    EXPECT_EQ(Shown(), s.tutorialScreen->DamagePanel);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    s.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "only Resume lets time run again";
    // Takes effect within the call: the scale and the panel are checked before another frame runs.
    s.tutorialScreen->Resume();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Shown(), nullptr);

    s.PlaceBubble({0.0f, 15.0f, 0.0f}); // the next hurdle, after leaving this one
    s.RunSeconds(0.1f);
    // Without this line an empty screen could also mean that the second hurdle was never touched.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Done with Tutorial: Damage"));
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TutorialStepsTest, AForeignAllyAsksForTheElementSwitchAndMatchingItHidesThePanel) {
    // Fire does not match the ally at height 10, while Water, set further down, does.
    s.Model().CurrentBubbleElement.SetValue(EElementalType::Fire);
    s.PlaceBubble({0.0f, 10.0f, 0.0f});
    s.RunFrame();
    EXPECT_EQ(Shown(), s.tutorialScreen->ElementSelectionPanel);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), s.level->TimeStep) << "this step does not freeze";
    // The step is cleared and the panel hidden inside SetValue, with no frame needed.
    s.Model().CurrentBubbleElement.SetValue(EElementalType::Water);
    EXPECT_EQ(s.Model().CurrentTutorialStep.Value(), ETutorialType::None);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(TutorialStepsTest, APushInTheAirShowsItsPanelOnceEvenWhenItIsRefused) {
    s.PlaceBubble({4.0f, 27.5f, 0.0f});
    s.RunFrame();
    // The bubble is already rising fast when the push comes. The panel and the freeze must follow
    // from the Jump call itself, as no frame runs after it.
    s.bubble->BubbleBody->SetVelocity({0.0f, 30.0f, 0.0f});
    s.bubble->Jump({0.0f, 500.0f, 0.0f});
    EXPECT_EQ(Shown(), s.tutorialScreen->InAirJumpPanel);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    // Full health shows that the push cost nothing.
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f);
}

TEST_F(TutorialStepsTest, TheDarknessShowsTheDeathPanelAndTheRespawnAsksForTheSwipeAgainInVain) {
    // Starts 6 above the darkness and falls at 20 per second, so they meet in roughly 0.3 s; the
    // loop ends as soon as the state changes.
    s.PlaceBubble(s.view->Dark->Position() + glm::vec3(0.0f, 6.0f, 0.0f));
    s.bubble->BubbleBody->SetVelocity({0.0f, -20.0f, 0.0f});
    for (int i = 0; i < 50 && s.Model().GamePlayState.Value() == EGamePlayState::Playing; ++i) s.RunFrame();
    ASSERT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Death);
    EXPECT_EQ(Shown(), s.tutorialScreen->DeathPanel);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the death left the playing state, so time runs";
    s.RunSeconds(1.6f);
    ASSERT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing) << "a tutorial death respawns by itself";
    // The respawn did ask for the swipe step, and it was refused because play had shown it at the
    // start.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Done with Tutorial: LearnToSwipe"));
    EXPECT_EQ(Shown(), nullptr);
}

} // namespace
