// The rewarded respawn as a player meets it, through the whole game headless: the bubble dies in
// an ally of another element, the death screen offers the video and a finger taps Continue. The
// player is back at the height of death at once, whatever the video then does: watched to its end,
// closed early, or none left to show. The level stands still while a video is up and runs at its
// own time step after. The ally's health bar is off while the death screen is up and back with the
// next ally after a respawn.
#include "content/LevelStart.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/services/LocalAdsService.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "tests/integration/GamePlayTestSupport.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
    engine::services::LocalAdsService& AdsService() {
        return dynamic_cast<engine::services::LocalAdsService&>(Resolve<engine::services::IAdsService>());
    }
    engine::services::AdOverlay* Video() { return AdsService().Overlay(); }
    bool VideoLoaded() { return AdsService().HasRewardedVideo(Resolve<manager::AdsMediation>().RewardedAdUnit()); }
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

// What the video does after the tap on Continue.
enum class Video { WatchedToItsEnd, ClosedEarly, NoneToShow };

class RewardedRespawnTest : public ::testing::TestWithParam<Video> {};

TEST_P(RewardedRespawnTest, ContinueRespawnsThePlayerAtTheHeightOfDeathAtOnceWhateverTheVideoDoes) {
    TempDataFolder folder;
    RewardedRun run(folder.path);
    const Video video = GetParam();
    // A loaded video expires every 6 s and the next loads at once, so one is there when the offer
    // comes; then none loads any more and the offered one runs out while it is still offered.
    if (video == Video::NoneToShow) {
        run.AdsService().Settings().ExpirySeconds = 6.0f;
        run.AdsService().Settings().LoadSeconds = 0.05f;
    }
    const float diedAt = run.DieAndGetTheOffer();
    ASSERT_FALSE(::testing::Test::HasFailure());
    if (video == Video::NoneToShow) {
        run.AdsService().Settings().FillRate = 0.0f;
        ASSERT_TRUE(run.FramesUntil([&] { return !run.VideoLoaded(); }, 7 * 60));
        ASSERT_TRUE(RewardedRun::Shown(run.Screen().ShowRewardedButton)) << "still offered";
    }
    const float timeStep = run.Resolve<model::remote::RemoteDataModel>().CurrentLevel.Value()->TimeStep;

    run.TapOn(*run.Screen().ShowRewardedButton);
    EXPECT_TRUE(run.InState(EGamePlayState::Playing)) << "the respawn does not wait for the video";
    EXPECT_FLOAT_EQ(run.Model().CurrentHealth.Value(), 100.0f);
    EXPECT_NEAR(run.BubbleY(), std::trunc(diedAt), 0.1f) << "back where it died (" << diedAt << ")";
    EXPECT_FALSE(run.Screen().IsShown());
    EXPECT_FALSE(run.AllyBarUp()) << "the new starting bubble has no health to show";

    if (video == Video::NoneToShow) {
        EXPECT_EQ(run.Video(), nullptr);
    } else {
        ASSERT_NE(run.Video(), nullptr) << "the video is up";
        const float y = run.BubbleY();
        run.Frames(video == Video::WatchedToItsEnd ? 15 * 60 + 10 : 5 * 60);
        ASSERT_NE(run.Video(), nullptr);
        EXPECT_EQ(run.Video()->CountdownText() == "Reward earned", video == Video::WatchedToItsEnd);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "the level stands still under the video";
        EXPECT_FLOAT_EQ(run.BubbleY(), y);
        run.TapOn(run.Video()->CloseButton());
        EXPECT_EQ(run.Video(), nullptr);
    }
    EXPECT_TRUE(run.InState(EGamePlayState::Playing));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), timeStep);
    EXPECT_FALSE(run.Screen().IsShown()) << "the offer's countdown ended with the death state";
    // The next ally shows its bar again.
    run.Frames(60);
    EXPECT_FALSE(run.Screen().IsShown());
    run.DragUp();
    EXPECT_TRUE(run.FramesUntil([&] { return run.AllyBarUp(); }, 300)) << "at " << run.BubbleY();
}

// Escape (Back) while the video covers the screen is not the level's: no "Leave level?" waits
// behind the video for the player who closes it.
TEST(RewardedVideoTest, EscapeUnderTheVideoAsksNothingOfTheLevel) {
    TempDataFolder folder;
    RewardedRun run(folder.path);
    run.DieAndGetTheOffer();
    ASSERT_FALSE(::testing::Test::HasFailure());
    run.TapOn(*run.Screen().ShowRewardedButton);
    ASSERT_NE(run.Video(), nullptr) << "the video is up";
    run.Frames(60);
    // One press: a second would be the hidden question's No button.
    engine::Input::For(run.runtime).PushKey(engine::KeyCode::Escape, true);
    run.Frames(1);
    engine::Input::For(run.runtime).PushKey(engine::KeyCode::Escape, false);
    run.Frames(2);
    ASSERT_NE(run.Video(), nullptr);
    run.TapOn(run.Video()->CloseButton());
    run.Frames(2);
    EXPECT_EQ(run.Video(), nullptr);
    for (const auto& [data, dialog] : run.InScene<view::popup::PopupDialogRegistry>("popup").PopupDialogs())
        EXPECT_FALSE(dialog->GameObject().ActiveInHierarchy()) << "a dialog is up after the video";
    EXPECT_GT(engine::Time::TimeScale(), 0.0f) << "the level runs again";
    EXPECT_TRUE(run.InState(EGamePlayState::Playing));
}

INSTANTIATE_TEST_SUITE_P(Videos, RewardedRespawnTest,
                         ::testing::Values(Video::WatchedToItsEnd, Video::ClosedEarly, Video::NoneToShow),
                         [](const ::testing::TestParamInfo<Video>& param) {
                             switch (param.param) {
                             case Video::WatchedToItsEnd: return std::string("WatchedToItsEnd");
                             case Video::ClosedEarly: return std::string("ClosedEarly");
                             case Video::NoneToShow: return std::string("NoneToShow");
                             }
                             return std::string("Unknown");
                         });

} // namespace
