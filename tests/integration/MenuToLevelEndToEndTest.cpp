// A new player's first minutes, scripted from the first frame through taps on the screen: the
// menu, the campaign card (the tutorial starts), the tutorial's Skip button (the first campaign
// level follows), the death screen's Exit button once the darkness has caught the idle bubble, and
// the menu again. At every frame at most one of the
// main hub and gameplay scenes is listed, at each step exactly that step's scene is loaded, and the
// log has no error or exception line.
#include "engine/runtime/Rect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/Text.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/data/LevelData.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;

struct EndToEndRun : GameRun {
    using GameRun::GameRun;
    int mostListed = 0;

    // Frames one by one, noting how many of the two swapped scenes were ever listed at once.
    void Watch(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            mostListed = std::max(mostListed, SwappedScenesListed());
        }
    }
    // Runs until `done` holds (at most `limit` frames); false when it never did.
    template <typename F>
    bool WatchUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Watch(1);
        }
        return done();
    }
    void TapAndWatch(const engine::ui::Button& button) {
        touch.Tap(0, CentreOf(button));
        Watch(2);
    }
    bool Only(const char* scene) { return SwappedScenesListed() == 1 && Loaded(scene) != nullptr; }
    model::remote::RemoteDataModel& Remote() { return Resolve<model::remote::RemoteDataModel>(); }
    EGamePlayState PlayState() { return InScene<model::scene::GamePlayModel>("gameplay").GamePlayState.Value(); }
    bool Playing() { return Only("gameplay") && PlayState() == EGamePlayState::Playing; }
};

TEST(MenuToLevelEndToEndTest, MenuTutorialSkipFirstCampaignLevelExitMenu) {
    TempDataFolder folder;
    engine::LogCapture log;
    EndToEndRun run(folder.path);

    ASSERT_TRUE(run.WatchUntil([&] { return run.Only("mainhub"); }, 120)) << "the menu";
    run.Watch(5);
    auto& meta = *run.Resolve<model::StaticDataModel>().MetaData;
    ASSERT_TRUE(run.Remote().ShowTutorials());

    run.TapAndWatch(*run.InScene<view::MainHubView>("mainhub").PusherButton);
    ASSERT_TRUE(run.WatchUntil([&] { return run.Playing(); }, 300)) << "the tutorial plays";
    EXPECT_EQ(run.Remote().CurrentLevel.Value(), meta.Tutorial);
    auto& tutorialView = run.InScene<view::GamePlayView>("gameplay");
    ASSERT_NE(tutorialView.BackButtonLabel, nullptr);
    EXPECT_EQ(tutorialView.BackButtonLabel->GetText(), "Skip");

    run.TapAndWatch(*tutorialView.BackButton);
    ASSERT_TRUE(
        run.WatchUntil([&] { return run.Remote().CurrentLevel.Value() == meta.Levels.at(0) && run.Playing(); }, 400))
        << "the first campaign level follows the skipped tutorial";
    EXPECT_FALSE(run.Remote().ShowTutorials());
    EXPECT_FALSE(model::data::UserDataJson::FromJson(run.store->GetString("GameState.json")).ShowTutorials)
        << "the skipped tutorial is stored as done";
    auto& levelView = run.InScene<view::GamePlayView>("gameplay");
    EXPECT_FALSE(levelView.BackButton->GameObject().ActiveInHierarchy())
        << "a campaign level is left from the death screen";

    // A downward push throws the bubble out of the starting bubble into the rising darkness; the
    // death screen then offers the ways out.
    const engine::Rect panel =
        engine::ui::RectTransformUtility::ScreenRect(*run.InScene<view::InputFacade>("gameplay").InputPanel);
    const glm::vec2 from{panel.X + panel.Width * 0.5f, panel.Y + panel.Height * 0.7f};
    run.touch.Down(0, from);
    run.Watch(1);
    for (int step = 1; step <= 4; ++step) {
        run.touch.MoveTo(0, from + glm::vec2(0.0f, -panel.Height * 0.15f * static_cast<float>(step)));
        run.Watch(1);
    }
    run.touch.Up(0);
    ASSERT_TRUE(run.WatchUntil([&] { return run.PlayState() == EGamePlayState::Death; }, 60 * 120))
        << "the darkness kills";
    engine::ui::Button& exit = *levelView.DeathScreen->ExitButton;
    ASSERT_TRUE(run.WatchUntil([&] { return exit.GameObject().ActiveInHierarchy() && exit.IsInteractable(); }, 60 * 30))
        << "the death screen's exit";
    run.TapAndWatch(exit);
    ASSERT_TRUE(run.WatchUntil(
        [&] {
            return run.Only("mainhub") && !run.InScene<view::MainHubView>("mainhub").LevelPusher->GetText().empty();
        },
        200))
        << "back in the menu";
    run.Watch(10);
    EXPECT_TRUE(run.Only("mainhub"));
    EXPECT_EQ(run.InScene<view::MainHubView>("mainhub").LevelPusher->GetText(), "0/30") << "no level was finished";
    EXPECT_LE(run.mostListed, 1) << "never the menu and a level at once";
    EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
}

} // namespace
