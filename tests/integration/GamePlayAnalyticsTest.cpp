// The analytics of one played level, read back from analytics.jsonl of the data folder: the level
// starts, the player dies in an ally of another element and restarts from the death screen, then
// switches element and reaches the end line. Played through a finger on the input panel and the
// element keys, with simulated time through the frame loop.
#include "content/LevelStart.hpp"
#include "engine/services/AnalyticsEventLog.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "tests/integration/GamePlayTestSupport.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using model::data::EElementalType;

class PlayedLevel : public GameRun {
public:
    explicit PlayedLevel(const fs::path& folder)
        : GameRun(folder, [](Settings& start) {
              // The campaign's first level as: a start, a Water ally 7 above it that hurts a Fire
              // bubble fast, and the end line 4 above that.
              auto& levels = start.MetaData.MetaData->Levels;
              auto level = std::make_shared<model::data::LevelData>(*levels.front());
              level->Allies = {SphereAlly(model::data::EAllyType::Indestructible, EElementalType::Combined, 0.0f, 0.0f),
                               SphereAlly(model::data::EAllyType::Indestructible, EElementalType::Water, 0.0f, 7.0f)};
              level->Hurdles.clear();
              level->StartingElementalType = EElementalType::Fire;
              level->ElementStayDamage = 60.0f;
              level->StageLength = 9.0f;
              levels.front() = level;
          }) {
        // Events are dropped until the analytics service has reported itself ready, so the level
        // starts after that, as it does when a player taps play in the main hub.
        FramesUntil([this] { return Resolve<manager::AnalyticsManager>().IsReady(); }, 120);
        content::LevelStart::Install(runtime, {false, 1});
    }

    model::scene::GamePlayModel& Model() { return InScene<model::scene::GamePlayModel>("gameplay"); }
    view::InputFacade& Input() { return InScene<view::InputFacade>("gameplay"); }
    view::GamePlayView& View() { return InScene<view::GamePlayView>("gameplay"); }
    glm::vec2 BubbleAt() { return glm::vec2(InScene<view::BubbleFacade>("gameplay").Transform().Position()); }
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
    void Drag(glm::vec2 direction) { DragOnPanel(*this, direction); }
    bool Shown(engine::ui::Button* button) { return button != nullptr && button->GameObject().ActiveInHierarchy(); }
};

TEST(GamePlayAnalyticsTest, OnePlayedLevelLeavesItsStartItsDeathAndItsEndInTheEventFile) {
    TempDataFolder folder;
    model::data::UserData record;
    record.ShowTutorials = false;
    record.MusicVolume = 0.8f;
    StoreRecord(folder.path, record);
    PlayedLevel run(folder.path);

    // First try: into the Water ally as Fire, where health runs out.
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Playing); }, 900))
        << "the level never started";
    run.Frames(10);
    run.Drag({0.0f, 1.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Death); }, 900))
        << "bubble at " << run.BubbleAt().y;
    // The death screen: the restart panel (after "no thanks" when a rewarded video is offered).
    auto& screen = *run.View().DeathScreen;
    ASSERT_TRUE(
        run.FramesUntil([&] { return run.Shown(screen.RestartLevel) || run.Shown(screen.NoThanksButton); }, 600));
    if (!run.Shown(screen.RestartLevel)) {
        run.TapOn(*screen.NoThanksButton);
        ASSERT_TRUE(run.FramesUntil([&] { return run.Shown(screen.RestartLevel); }, 60));
    }
    run.TapOn(*screen.RestartLevel);

    // Second try: Water first (key 1), then through the ally to the end line.
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Playing); }, 900)) << "no restart";
    run.Frames(10);
    run.touch.Key(engine::KeyCode::Num1);
    run.Frames(2);
    run.Drag({0.0f, 1.0f});
    run.Frames(60);
    run.Drag({0.0f, 1.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::LevelFinished); }, 600))
        << "bubble at " << run.BubbleAt().y << ", health " << run.Model().CurrentHealth.Value();
    run.Frames(5);

    std::vector<std::string> problems;
    const auto events = engine::services::AnalyticsEventLog::ReadAll(
        folder.path / engine::services::AnalyticsEventLog::FileName, problems);
    EXPECT_TRUE(problems.empty());
    std::vector<nlohmann::json> levelEvents;
    for (const auto& e : events)
        if (e["name"] == "LevelStart" || e["name"] == "LevelEnd") levelEvents.push_back(e);
    ASSERT_EQ(levelEvents.size(), 4u) << nlohmann::json(events).dump(1);
    const nlohmann::json one{{"ParameterLevelName", "1"}};
    EXPECT_EQ(levelEvents[0]["name"], "LevelStart");
    EXPECT_EQ(levelEvents[0]["parameters"], one);
    EXPECT_EQ(levelEvents[0]["screen"], "GamePlay");
    EXPECT_EQ(levelEvents[1]["name"], "LevelEnd");
    EXPECT_EQ(levelEvents[1]["parameters"],
              nlohmann::json({{"ParameterLevelName", "1"}, {"ParameterSuccess", "False"}}));
    EXPECT_EQ(levelEvents[1]["class"], "Death") << "logged in the death state";
    EXPECT_EQ(levelEvents[2]["name"], "LevelStart") << "the restart";
    EXPECT_EQ(levelEvents[3]["name"], "LevelEnd");
    EXPECT_EQ(levelEvents[3]["parameters"],
              nlohmann::json({{"ParameterLevelName", "1"}, {"ParameterSuccess", "True"}}));
    EXPECT_EQ(levelEvents[3]["class"], "LevelFinished");
}

} // namespace
