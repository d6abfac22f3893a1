// The quellar3d command run in-process: a headless run of a fixed number of frames, and the
// exit code of bad command lines.
#include "app/App.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the whole application in-process through App::Main, which returns its exit code, so a test
// can check the code, the log and the files left behind. Each test gets its own temporary folder;
// dir is initialised from folder, so folder has to stay declared first.
class AppRunTest : public ::testing::Test {
protected:
    zem::testsupport::TempFolder folder{"quellar3d-app"};
    const fs::path dir = folder.path;
};

TEST_F(AppRunTest, HeadlessRunOfAFixedNumberOfFramesExitsCleanly) {
    // Two levels below dir, and only dir is created here, so the later is_directory check shows
    // that the run makes the missing folders itself.
    const fs::path dataDir = dir / "nested" / "data";
    const fs::path logFile = dir / "run.log";
    fs::create_directories(dir);
    // Stays -1 if the end-of-frame hook never runs, which keeps that case apart from a count of
    // zero.
    std::int64_t frames = -1;
    engine::Runtime* seen = nullptr;
    engine::Subscription hook;
    app::App::Composer compose = [&](engine::Runtime& runtime, const app::AppOptions& options) {
        seen = &runtime;
        EXPECT_EQ(options.DataDir, dataDir.string());
        // Compares addresses: the container must hand out the very options object given to the
        // composer, not an equal copy.
        EXPECT_EQ(&runtime.ProjectContext().Container().Resolve<app::AppOptions>(), &options);
        EXPECT_FALSE(runtime.RenderEnabled());
        // Count the frames the app runs through an end-of-frame hook kept for the whole run.
        hook = runtime.AddHook(engine::FramePhase::EndOfFrame, [&frames] { frames = engine::Time::FrameCount(); });
    };
    engine::LogCapture log;
    const int code = app::App::Main({"quellar3d", "--headless", "--frames", "120", "--data-dir", dataDir.string(),
                                     "--seed", "42", "--log-file", logFile.string()},
                                    compose);
    EXPECT_EQ(code, 0);
    // Only compared with null: the runtime is gone once Main returns, so this pointer must not be
    // dereferenced here.
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(frames, 120);
    EXPECT_TRUE(fs::is_directory(dataDir));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ran 120 frames"));
    std::ifstream file(logFile);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("ran 120 frames"), std::string::npos);
    EXPECT_EQ(engine::Runtime::Current(), nullptr) << "the runtime ends with the run";
}

TEST_F(AppRunTest, SecondsLimitTheHeadlessRunInSimulatedTime) {
    engine::LogCapture log;
    EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--seconds", "0.5", "--data-dir", dir.string()}), 0);
    // Headless time advances 60 frames to the simulated second, so 0.5 s gives 30 frames.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ran 30 frames"));
}

TEST_F(AppRunTest, BadCommandLinesExitWithCodeTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-option"}, {"--frames", "-1"},  {"--frames", "many"},  {"--seconds", "-0.5"},
        {"--seed", "minus"},  {"--window", "540"}, {"--window", "0x960"}, {"--window", "540x960x3"},
    };
    for (const auto& extra : cases) {
        std::vector<std::string> args = {"quellar3d", "--headless", "--frames", "1", "--data-dir", dir.string()};
        // The bad option follows a valid command line, so it alone can cause the failure. For
        // "--frames -1" the option then appears twice, and the second value must still be refused.
        args.insert(args.end(), extra.begin(), extra.end());
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = app::App::Main(args);
        const std::string out = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        // The first case has no value after its option, hence the size check before extra[1].
        EXPECT_EQ(code, 2) << extra.front() << " " << (extra.size() > 1 ? extra[1] : "");
        EXPECT_FALSE(out.empty()) << "a bad command line says what is wrong";
    }
}

TEST_F(AppRunTest, HelpExitsWithZero) {
    ::testing::internal::CaptureStdout();
    const int code = app::App::Main({"quellar3d", "--help"});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_NE(out.find("--window"), std::string::npos);
}

} // namespace
