// Ctrl-C and SIGTERM end a run cleanly, with a window and without one: the loop stops after the
// frame the interrupt arrives in, the exit code is 0, and a save asked for in that frame is in
// the store afterwards.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "game/model/data/UserDataJson.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/signal/SaveUserDataSignal.hpp"
#include "tests/support/PngPicture.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace zem::quellar;

TEST(InterruptTest, SigintAndSigtermEndTheRunCleanlyWithAndWithoutAWindowAndKeepTheLastSave) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    const bool windowed = tests::GlContextAvailable(why);
    if (!windowed) std::cout << "no GL context here (" << why << "): only the headless runs\n";
    for (const bool headless : {true, false}) {
        if (!headless && !windowed) continue;
        for (const int sig : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(headless ? "headless, " : "window, ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
            const zem::testsupport::TempFolder data("quellar3d-interrupt");
            std::optional<engine::Subscription> hook;
            const auto compose = [&](engine::Runtime& runtime, const app::AppOptions& options) {
                app::GameComposer::Compose(runtime, options);
                hook.emplace(runtime.AddHook(engine::FramePhase::EndOfFrame, [&runtime, sig] {
                    if (engine::Time::FrameCount() != 40) return;
                    auto& remote = runtime.ProjectContext().Container().Resolve<model::remote::RemoteDataModel>();
                    remote.UserData->PusherLevel = 5;
                    runtime.ProjectContext().Signals().Fire(installer::SaveUserDataSignal{});
                    std::raise(sig);
                }));
            };
            engine::LogCapture log;
            std::vector<std::string> args{"quellar3d",  "--frames",        "600", "--window", "360x640",
                                          "--data-dir", data.path.string()};
            if (headless) args.push_back("--headless");
            const int code = app::App::Main(args, compose);
            hook.reset();
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ran 41 frames")) << "the next frame is the last";
            engine::device::PreferenceStore store(data.path);
            EXPECT_EQ(model::data::UserDataJson::FromJson(store.GetString("GameState.json")).PusherLevel, 5);
        }
    }
    // The handlers are given back when the run ends.
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);
}

// A frame that never ends (some endless piece of work) cannot hold an interrupted run: the
// process ends GraceSeconds after the interrupt, or at once on a second one, with 128 + the
// signal's number.
TEST(InterruptDeathTest, AnInterruptEndsTheRunEvenInsideAFrameThatNeverEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto stuckRun = [](std::vector<int> signals) {
        const zem::testsupport::TempFolder data("quellar3d-interrupt-stuck");
        std::optional<engine::Subscription> hook;
        const auto compose = [&](engine::Runtime& runtime, const app::AppOptions& options) {
            app::GameComposer::Compose(runtime, options);
            hook.emplace(runtime.AddHook(engine::FramePhase::EndOfFrame, [signals] {
                if (engine::Time::FrameCount() != 10) return;
                for (const int sig : signals) std::raise(sig);
                for (;;) pause(); // woken only by signals, which end the process
            }));
        };
        app::App::Main({"quellar3d", "--headless", "--frames", "600", "--data-dir", data.path.string()}, compose);
    };
    EXPECT_EXIT(stuckRun({SIGTERM}), testing::ExitedWithCode(128 + SIGTERM), "no frame ended within 5 s");
    EXPECT_EXIT(stuckRun({SIGINT, SIGINT}), testing::ExitedWithCode(128 + SIGINT), "Interrupted again");
}

} // namespace
