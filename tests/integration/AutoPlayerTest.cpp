// The built-in player on the first level, headless, in simulated time through the frame loop: the
// game as composed for players, the player's touches and keys the only input. It must finish the
// level in a bounded number of simulated seconds with at most three respawns.
#include "app/AutoPlayer.hpp"
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Time.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using EGamePlayState = zem::quellar::model::scene::GamePlayModel::EGamePlayState;

TEST(AutoPlayerTest, ClearsTheFirstLevelWithinAMinuteOfGameTimeAndAtMostThreeRespawns) {
    zem::testsupport::TempFolder folder{"quellar3d-autoplayer"};
    std::optional<app::AutoPlayer> player;
    engine::Subscription watch;
    double finishedAt = -1.0;
    std::int32_t respawns = -1, deaths = -1, launches = -1;
    const app::App::Composer compose = [&](engine::Runtime& runtime, const app::AppOptions& options) {
        app::GameComposer::Compose(runtime, options);
        player.emplace(runtime);
        // The run stops the frame the level is finished, with the player's counts of that moment.
        watch = runtime.AddHook(
            engine::FramePhase::EndOfFrame, [&runtime, &player, &finishedAt, &respawns, &deaths, &launches] {
                engine::Scene* scene = runtime.Scenes().GetSceneByName("gameplay");
                if (scene == nullptr || !scene->IsLoaded() || finishedAt >= 0.0) return;
                auto* model = scene->Context().Container().TryResolve<zem::quellar::model::scene::GamePlayModel>();
                if (model == nullptr || model->GamePlayState.Value() != EGamePlayState::LevelFinished) return;
                finishedAt = engine::Time::UnscaledTime();
                respawns = player->Respawns();
                deaths = player->Deaths();
                launches = player->Launches();
                runtime.RequestQuit();
            });
    };
    constexpr double SimulatedSeconds = 60.0;
    const int code = app::App::Main({"quellar3d", "--headless", "--level", "1", "--seed", "1", "--seconds",
                                     std::to_string(SimulatedSeconds), "--data-dir", (folder.path / "data").string()},
                                    compose);
    ASSERT_EQ(code, 0);
    ASSERT_GE(finishedAt, 0.0) << "level 1 not finished within " << SimulatedSeconds << " simulated seconds";
    EXPECT_LE(respawns, 3);
    EXPECT_LE(deaths, 3);
    // A level of some twenty allies is climbed ally by ally, not in one throw.
    EXPECT_GE(launches, 10);
    player.reset();
}

// The log names what the built-in player finished: the tutorial by name (its Id is "0"), then
// the campaign level that follows it.
TEST(AutoPlayerTest, ItsLogNamesTheTutorialAndTheLevelItFinished) {
    zem::testsupport::TempFolder folder{"quellar3d-autoplayer-log"};
    const auto log = folder.path / "run.log";
    ASSERT_EQ(
        app::App::Main({"quellar3d", "--headless", "--autoplay", "--level", "tutorial", "--seed", "1", "--seconds",
                        "120", "--data-dir", (folder.path / "data").string(), "--log-file", log.string()},
                       &app::GameComposer::Compose),
        0);
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_NE(text.str().find("Autoplay: the tutorial finished after"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Autoplay: level 1 finished after"), std::string::npos);
    EXPECT_EQ(text.str().find("Autoplay: level 0"), std::string::npos);
}

} // namespace
