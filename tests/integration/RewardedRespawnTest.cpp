// The rewarded respawn as a player meets it, through the whole game headless: the bubble dies in
// an ally of another element, the death screen offers the video, a finger taps Continue and then
// the video's close button, early or after its countdown. Only a video watched to its end brings
// the player back at the height of death; one closed early leaves the restart panel. The ally's
// health bar is off while the death screen is up and back with the next ally after a respawn.
#include "content/LevelStart.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/services/LocalAdsService.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/GamePlayView.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "tests/integration/GamePlayTestSupport.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using model::data::EAllyType;
using model::data::EElementalType;

class RewardedRun : public GameRun {
public:
    explicit RewardedRun(const fs::path& folder)
        : GameRun(folder, [](Settings& project) {
              // The campaign's first level as: a start, a Water ally 7 above it that drains a Fire
              // bubble fast, a Fire ally 5 above that (out of the respawn's cleared range of 4, and
              // in reach from a respawn in any of the twelve shapes: a tall one holds the bubble
              // longer and shortens its jump).
              auto& levels = project.MetaData.MetaData->Levels;
              auto level = std::make_shared<model::data::LevelData>(*levels.front());
              level->Allies = {SphereAlly(EAllyType::Indestructible, EElementalType::Combined, 0.0f, 0.0f),
                               SphereAlly(EAllyType::Bubble, EElementalType::Water, 0.0f, 7.0f),
                               SphereAlly(EAllyType::Bubble, EElementalType::Fire, 0.0f, 12.0f)};
              level->Hurdles.clear();
              level->StartingElementalType = EElementalType::Fire;
              level->ElementStayDamage = 60.0f;
              level->BubblesLifetime = 60.0f;
              level->DarkSpeed = 0.0f;
              level->StageLength = 30.0f;
              levels.front() = level;
          }) {
        FramesUntil([this] { return Resolve<manager::AnalyticsManager>().IsReady(); }, 120);
        content::LevelStart::Install(runtime, {false, 1});
    }

    model::scene::GamePlayModel& Model() { return InScene<model::scene::GamePlayModel>("gameplay"); }
    view::GamePlayView& View() { return InScene<view::GamePlayView>("gameplay"); }
    view::DeathScreenView& Screen() { return *View().DeathScreen; }
    view::InputFacade& Input() { return InScene<view::InputFacade>("gameplay"); }
    float BubbleY() { return InScene<view::BubbleFacade>("gameplay").Transform().Position().y; }
    bool AllyBarUp() { return View().AllyHealthWidget->IsVisible(); }
    engine::services::AdOverlay* Video() {
        return dynamic_cast<engine::services::LocalAdsService&>(Resolve<engine::services::IAdsService>()).Overlay();
    }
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
    static bool Shown(engine::ui::Button* button) { return button->GameObject().ActiveInHierarchy(); }
    // A finger's drag straight up on the free part of the input panel, one move a frame.
    void DragUp() { DragOnPanel(*this, {0.0f, 1.0f}); }
    // Up into the Water ally, where health runs out, to the rewarded offer; the height of death.
    float DieAndGetTheOffer() {
        EXPECT_TRUE(FramesUntil([this] { return InState(EGamePlayState::Playing); }, 900)) << "the level never started";
        Frames(10);
        DragUp();
        EXPECT_TRUE(FramesUntil([this] { return AllyBarUp(); }, 300))
            << "the Water ally's bar while the bubble is in it";
        EXPECT_TRUE(FramesUntil([this] { return InState(EGamePlayState::Death); }, 600)) << "at " << BubbleY();
        const float diedAt = BubbleY();
        EXPECT_FALSE(AllyBarUp()) << "no ally bar under the death screen";
        EXPECT_TRUE(FramesUntil([this] { return Shown(Screen().ShowRewardedButton); }, 200)) << "no rewarded offer";
        EXPECT_FALSE(AllyBarUp());
        return diedAt;
    }
};

TEST(RewardedRespawnTest, AVideoWatchedToItsEndRespawnsThePlayerAtTheHeightOfDeathAsItCloses) {
    TempDataFolder folder;
    RewardedRun run(folder.path);
    const float diedAt = run.DieAndGetTheOffer();
    ASSERT_FALSE(::testing::Test::HasFailure());
    run.TapOn(*run.Screen().ShowRewardedButton);
    ASSERT_NE(run.Video(), nullptr) << "the video is up";
    EXPECT_FALSE(run.Screen().IsShown());
    // 15 s of video; the game stands still under it and the player stays dead until it closes.
    run.Frames(15 * 60 + 10);
    ASSERT_NE(run.Video(), nullptr);
    EXPECT_EQ(run.Video()->CountdownText(), "Reward earned");
    EXPECT_TRUE(run.InState(EGamePlayState::Death)) << "nothing runs under the video";
    run.TapOn(run.Video()->CloseButton());
    EXPECT_EQ(run.Video(), nullptr);
    ASSERT_TRUE(run.InState(EGamePlayState::Playing));
    EXPECT_FLOAT_EQ(run.Model().CurrentHealth.Value(), 100.0f);
    EXPECT_NEAR(run.BubbleY(), std::trunc(diedAt), 0.1f) << "back where it died (" << diedAt << ")";
    EXPECT_FALSE(run.Screen().IsShown());
    EXPECT_FALSE(run.AllyBarUp()) << "the new starting bubble has no health to show";
    // The next ally shows its bar again.
    run.Frames(60);
    run.DragUp();
    EXPECT_TRUE(run.FramesUntil([&] { return run.AllyBarUp(); }, 300)) << "at " << run.BubbleY();
}

TEST(RewardedRespawnTest, AVideoClosedBeforeItsRewardLeavesTheRestartPanel) {
    TempDataFolder folder;
    RewardedRun run(folder.path);
    run.DieAndGetTheOffer();
    ASSERT_FALSE(::testing::Test::HasFailure());
    run.TapOn(*run.Screen().ShowRewardedButton);
    ASSERT_NE(run.Video(), nullptr);
    run.Frames(5 * 60);
    ASSERT_NE(run.Video(), nullptr);
    EXPECT_GT(run.Video()->RemainingSeconds(), 5.0f) << "closed well before the reward";
    run.TapOn(run.Video()->CloseButton());
    EXPECT_EQ(run.Video(), nullptr);
    EXPECT_TRUE(run.InState(EGamePlayState::Death)) << "no reward, no respawn";
    EXPECT_FLOAT_EQ(run.Model().CurrentHealth.Value(), 0.0f);
    ASSERT_TRUE(run.Screen().IsShown());
    EXPECT_TRUE(RewardedRun::Shown(run.Screen().RestartLevel));
    EXPECT_FALSE(RewardedRun::Shown(run.Screen().ShowRewardedButton));
    // The restart panel stays (the offer's countdown ended with the tap) and restarts the level.
    run.Frames(12 * 60);
    EXPECT_TRUE(RewardedRun::Shown(run.Screen().RestartLevel));
    run.TapOn(*run.Screen().RestartLevel);
    EXPECT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Playing); }, 900));
    EXPECT_FLOAT_EQ(run.Model().CurrentHealth.Value(), 100.0f);
    EXPECT_LT(run.BubbleY(), 1.0f) << "from the level's start";
}

} // namespace
