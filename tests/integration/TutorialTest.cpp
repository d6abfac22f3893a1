// The tutorial level played through the whole game headless, with touches through the platform
// input and the UI event system: Skip acts once (a second tap while the tutorial finishes does
// not send a new player to the menu), the darkness lesson shows while the tutorial's own death
// plays out and goes with the respawn, and the finish is marked "Tutorial complete".
#include "content/LevelStart.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/TutorialScreenView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "tests/integration/GamePlayTestSupport.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using model::data::EElementalType;

class TutorialRun : public GameRun {
public:
    explicit TutorialRun(const fs::path& folder, const std::function<void(Settings&)>& adjust = {})
        : GameRun(folder, adjust) {
        content::LevelStart::Install(runtime, {true, 1});
    }
    model::scene::GamePlayModel& Model() { return InScene<model::scene::GamePlayModel>("gameplay"); }
    view::GamePlayView& View() { return InScene<view::GamePlayView>("gameplay"); }
    view::TutorialScreenView& Lessons() { return *View().TutorialScreen; }
    const model::data::LevelData& Level() { return *Resolve<model::remote::RemoteDataModel>().CurrentLevel.Value(); }
    bool InState(EGamePlayState state) {
        return Loaded("gameplay") != nullptr && Model().GamePlayState.Value() == state;
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Play() {
        ASSERT_TRUE(FramesUntil([this] { return InState(EGamePlayState::Playing); }, 600))
            << "the tutorial never started";
        Frames(10);
    }
};

TEST(TutorialTest, SkipTappedTwiceFinishesTheTutorialOnceAndGoesOnWithTheFirstLevel) {
    TempDataFolder folder;
    TutorialRun run(folder.path);
    run.Play();
    ASSERT_TRUE(run.Resolve<model::remote::RemoteDataModel>().ShowTutorials());
    engine::ui::Button& skip = *run.View().BackButton;
    ASSERT_TRUE(skip.GameObject().ActiveInHierarchy());
    ASSERT_EQ(run.View().BackButtonLabel->GetText(), "Skip");
    const glm::vec2 at = GameRun::CentreOf(skip);
    run.Tap(at, 3);
    EXPECT_TRUE(run.InState(EGamePlayState::LevelFinished));
    EXPECT_FALSE(skip.GameObject().ActiveInHierarchy()) << "Skip acts once";
    EXPECT_TRUE(run.View().FinishedPanel->ActiveInHierarchy());
    EXPECT_EQ(run.View().FinishedText->GetText(), "Tutorial complete");
    run.Tap(at, 3); // the second tap of an impatient player
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Playing) && run.Level().Id == "1"; }, 600))
        << "the first campaign level follows the tutorial";
    EXPECT_EQ(run.Resolve<model::scene::BootstrapModel>().LoadingProgress.Value(), ELoadingProgress::GamePlay)
        << "not the main hub";
    EXPECT_FALSE(run.Resolve<model::remote::RemoteDataModel>().ShowTutorials());
    EXPECT_FALSE(run.View().BackButton->GameObject().ActiveInHierarchy()) << "a regular level has no Skip";
}

// The tutorial's death costs nothing: the bubble is back 1.5 s later. The darkness lesson is shown
// all that while (time runs: the death has left play), offers nothing to press, and is gone with
// the respawn.
TEST(TutorialTest, TheDarknessLessonShowsThroughTheTutorialsDeathAndGoesWithTheRespawn) {
    TempDataFolder folder;
    TutorialRun run(folder.path, [](Settings& settings) {
        auto level = std::make_shared<model::data::LevelData>(*settings.MetaData.MetaData->Tutorial);
        level->Allies = {SphereAlly(model::data::EAllyType::Indestructible, EElementalType::Combined, 0.0f, 0.0f),
                         SphereAlly(model::data::EAllyType::Bubble, EElementalType::Fire, 0.0f, 7.0f)};
        level->Hurdles.clear();
        level->StartingElementalType = EElementalType::Fire;
        level->DarkSpeed = 10.0f;
        level->BubblesLifetime = 60.0f;
        settings.MetaData.MetaData->Tutorial = level;
    });
    run.Play();
    DragOnPanel(run, {0.0f, 1.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Death); }, 600)) << "the darkness came";
    engine::GameObject& lesson = *run.Lessons().DeathPanel;
    EXPECT_TRUE(lesson.ActiveInHierarchy());
    EXPECT_TRUE(lesson.GetComponentsInChildren<engine::ui::Button>().empty()) << "nothing to press on it";
    EXPECT_GT(engine::Time::TimeScale(), 0.0f) << "the death lets time run";
    int shown = 0;
    ASSERT_TRUE(run.FramesUntil(
        [&] {
            shown += lesson.ActiveInHierarchy() ? 1 : 0;
            return run.InState(EGamePlayState::Playing);
        },
        300))
        << "the tutorial respawns the bubble";
    EXPECT_GE(shown, 85) << "the lesson stays the whole 1.5 s the death waits";
    EXPECT_FALSE(lesson.ActiveInHierarchy()) << "and goes with the respawn";
    EXPECT_FALSE(run.View().DeathScreen->IsShown()) << "no death screen in the tutorial";
}

} // namespace
