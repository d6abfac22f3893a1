// The start-up lines time only the first screen after the boot: a level begun later from the menu
// writes no "gameplay shown" line (it counted the time spent in the menu), --level writes both
// gameplay lines and no main hub line.
#include "app/StartupMilestones.hpp"
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "tests/integration/MenuTestSupport.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zem::quellar;
using zem::quellar::menutest::GameRun;

// Counts the captured log entries whose text begins with `start`. Searching backwards from
// position 0 can match only at position 0, so this is a prefix test, and each comparison adds 0 or
// 1.
int Lines(const engine::LogCapture& log, std::string_view start) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.Text.rfind(start, 0) == 0;
    return count;
}

TEST(StartupMilestonesTest, OnlyTheFirstScreenAfterTheBootIsTimed) {
    {
        SCOPED_TRACE("the menu, then a level from it");
        const zem::testsupport::TempFolder data("quellar3d-milestones");
        std::optional<engine::ui::ScriptedPointer> touch;
        std::optional<engine::Subscription> hook;
        // The pointer and the hook need the runtime, which is first available in this callback, so
        // they are declared outside it as empty optionals and filled here. That keeps them alive
        // for the frames that follow composition.
        const auto compose = [&](engine::Runtime& runtime, const app::AppOptions& options) {
            app::GameComposer::Compose(runtime, options);
            touch.emplace(engine::Input::For(runtime), engine::PointerKind::Touch);
            // Runs at the end of each frame but acts on frame 60 alone, so one tap is sent. A
            // failed ASSERT here leaves only the lambda: the test is marked failed and the run
            // continues.
            hook.emplace(runtime.AddHook(engine::FramePhase::EndOfFrame, [&runtime, &touch] {
                if (engine::Time::FrameCount() != 60) return;
                engine::Scene* hub = runtime.Scenes().GetSceneByName("mainhub");
                ASSERT_TRUE(hub != nullptr && hub->IsLoaded());
                touch->Tap(0, GameRun::CentreOf(*hub->Context().Container().Resolve<view::MainHubView>().PusherButton));
            }));
        };
        engine::LogCapture log;
        // The tap comes at frame 60 of 400, which leaves about 340 frames for the level to load
        // and start playing.
        EXPECT_EQ(
            app::App::Main({"quellar3d", "--headless", "--frames", "400", "--data-dir", data.path.string()}, compose),
            0);
        hook.reset();
        // Guards the two zero counts below: had the tap missed the button, no level would have
        // begun and they would pass without proving anything.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GamePlayStatePlaying")) << "the level was played";
        EXPECT_EQ(Lines(log, app::StartupMilestones::MainHub), 1);
        EXPECT_EQ(Lines(log, app::StartupMilestones::GamePlay), 0);
        EXPECT_EQ(Lines(log, app::StartupMilestones::Playable), 0);
    }
    {
        SCOPED_TRACE("--level 1");
        const zem::testsupport::TempFolder data("quellar3d-milestones");
        engine::LogCapture log;
        // No hook or tap is needed here, because the option itself begins the level.
        EXPECT_EQ(app::App::Main(
                      {"quellar3d", "--headless", "--level", "1", "--frames", "300", "--data-dir", data.path.string()},
                      &app::GameComposer::Compose),
                  0);
        EXPECT_EQ(Lines(log, app::StartupMilestones::MainHub), 0);
        EXPECT_EQ(Lines(log, app::StartupMilestones::GamePlay), 1);
        EXPECT_EQ(Lines(log, app::StartupMilestones::Playable), 1);
    }
}

} // namespace
