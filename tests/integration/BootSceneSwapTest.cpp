// The boot's swap of the main hub and gameplay in every order: from the menu to a level and back,
// asked again while the previous scene still loads (after 0 to 4 frames), asked twice in one
// frame, and the reload. After every swap exactly one of the two scenes is loaded, the loading view
// hides only once the wanted scene is up, and the log has no error or exception line.
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/boot/BootstrapMediator.hpp"
#include "game/view/boot/BootstrapStates.hpp"
#include "game/view/boot/BootstrapView.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using Mediator = view::BootstrapMediator;

struct SwapRun : GameRun {
    using GameRun::GameRun;
    model::scene::BootstrapModel& Model() { return Resolve<model::scene::BootstrapModel>(); }
    view::BootstrapView& View() { return InScene<view::BootstrapView>("bootstrap"); }
    Mediator& Boot() { return InScene<Mediator>("bootstrap"); }
    void Want(ELoadingProgress value) {
        // Gameplay sets a level up (and goes back to the main hub without one): as the main hub's
        // play buttons do, a level is chosen first.
        if (value == ELoadingProgress::GamePlay) {
            auto& remote = Resolve<model::remote::RemoteDataModel>();
            if (remote.CurrentLevel.Value() == nullptr) remote.SetToCurrentLevel();
        }
        Model().LoadingProgress.SetValue(value);
    }
    // Exactly `scene` of the two is listed, and it is loaded.
    void ExpectOnly(const char* scene) {
        EXPECT_EQ(SwappedScenesListed(), 1);
        EXPECT_NE(Loaded(scene), nullptr) << scene;
        EXPECT_EQ(runtime.Scenes().GetSceneByName(std::string(scene) == "mainhub" ? "gameplay" : "mainhub"), nullptr);
        EXPECT_FALSE(View().GameObject().ActiveSelf()) << "the loading view hides once " << scene << " is up";
    }
};

TEST(BootSceneSwapTest, MenuToLevelAndBackLeavesOneSceneEachTime) {
    TempDataFolder folder;
    engine::LogCapture log;
    SwapRun run(folder.path);
    run.Frames(30);
    run.ExpectOnly("mainhub");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        run.Want(ELoadingProgress::GamePlay);
        run.Frames(20);
        run.ExpectOnly("gameplay");
        EXPECT_TRUE(run.Boot().IsCurrentState<Mediator::BootstrapStateGamePlay>());
        run.Want(ELoadingProgress::MainHub);
        run.Frames(20);
        run.ExpectOnly("mainhub");
    }
    EXPECT_NE(run.Loaded("popup"), nullptr);
    EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
}

TEST(BootSceneSwapTest, ASwapAskedWhileThePreviousSceneStillLoadsEndsWithTheSceneAskedLast) {
    for (int wait = 0; wait <= 4; ++wait) {
        SCOPED_TRACE("frames between the two requests: " + std::to_string(wait));
        TempDataFolder folder;
        engine::LogCapture log;
        SwapRun run(folder.path);
        run.Frames(30);
        run.Want(ELoadingProgress::GamePlay);
        run.Frames(wait);
        run.Want(ELoadingProgress::MainHub);
        run.Frames(1);
        EXPECT_TRUE(run.View().GameObject().ActiveSelf()) << "the view stays while the menu comes back";
        run.Frames(30);
        run.ExpectOnly("mainhub");

        // And the other way round: back to a level while the menu is still loading.
        run.Want(ELoadingProgress::GamePlay);
        run.Frames(20);
        run.Want(ELoadingProgress::MainHub);
        run.Frames(wait);
        run.Want(ELoadingProgress::GamePlay);
        run.Frames(30);
        run.ExpectOnly("gameplay");
        EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
    }
}

TEST(BootSceneSwapTest, TwoSwapsInOneFrameAndASwapDuringTheFirstMenuLoad) {
    TempDataFolder folder;
    engine::LogCapture log;
    SwapRun run(folder.path);
    // The main hub is asked for by the boot; a level is asked for before it has finished loading.
    const auto inMainHubState = [&run] {
        return run.Loaded("bootstrap") != nullptr && run.Boot().IsCurrentState<Mediator::BootstrapStateMainHub>();
    };
    for (int frame = 0; frame < 40 && !inMainHubState(); ++frame) run.Frames(1);
    ASSERT_TRUE(inMainHubState());
    ASSERT_EQ(run.Loaded("mainhub"), nullptr) << "the menu is still loading";
    run.Want(ELoadingProgress::GamePlay);
    run.Frames(30);
    run.ExpectOnly("gameplay");

    run.Want(ELoadingProgress::MainHub);
    run.Want(ELoadingProgress::GamePlay);
    run.Want(ELoadingProgress::MainHub);
    run.Frames(30);
    run.ExpectOnly("mainhub");
    EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
}

TEST(BootSceneSwapTest, AReloadFromTheMenuOrFromALevelBootsAgainWithoutAnError) {
    for (const ELoadingProgress from : {ELoadingProgress::MainHub, ELoadingProgress::GamePlay}) {
        SCOPED_TRACE(static_cast<int>(from));
        TempDataFolder folder;
        engine::LogCapture log;
        SwapRun run(folder.path);
        run.Frames(30);
        run.Want(from);
        run.Frames(20);
        run.Boot().OnReload();
        run.Frames(40);
        EXPECT_TRUE(run.Boot().IsCurrentState<Mediator::BootstrapStateMainHub>());
        run.ExpectOnly("mainhub");
        EXPECT_NE(run.Loaded("popup"), nullptr);
        EXPECT_EQ(run.runtime.Scenes().SceneCount(), 3) << "bootstrap, popup, mainhub";
        EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
    }
}

} // namespace
