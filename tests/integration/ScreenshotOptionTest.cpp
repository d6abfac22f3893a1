// The files named on the command line. A path that cannot be written, or a FIFO, a folder or a
// socket where a file belongs (a FIFO would hold the game for ever), is refused at once (exit 2)
// with the path and the reason, before any window opens; a report or a log that does not reach a
// device that fills up (/dev/full) fails the run (exit 1) with the reason, never an exit 0.
#include "app/App.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

int RunApp(const std::vector<std::string>& args, std::string& err) {
    ::testing::internal::CaptureStderr();
    const int code = app::App::Main(args);
    err = ::testing::internal::GetCapturedStderr();
    return code;
}

} // namespace

TEST(ScreenshotOptionTest, AnUnwritablePathIsRefusedUpFrontWithTheReason) {
    const zem::testsupport::TempFolder folder("quellar3d-screenshot-option");
    const std::string data = folder.path.string();
    const std::string fifo = (folder.path / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        const char* Option;
        std::string Path;
        std::string Says;
    } cases[] = {
        {"--screenshot", "/nonexistent-folder-of-quellar/x.png",
         "/nonexistent-folder-of-quellar/x.png cannot be written: No such file or directory"},
        {"--screenshot", "/etc/hostname/x.png", "/etc/hostname/x.png cannot be written: Not a directory"},
        {"--screenshot", fifo, fifo + " is a FIFO, not a regular file"},
        {"--report", fifo, fifo + " is a FIFO, not a regular file"},
        {"--report", data, data + " is a folder, not a regular file"},
        {"--log-file", fifo, fifo + " is a FIFO, not a regular file"},
        {"--replay", fifo, fifo + " is a FIFO, not a regular file"},
        {"--replay", data, data + " is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Option) + " " + c.Path);
        std::string err;
        EXPECT_EQ(RunApp({"quellar3d", "--frames", "1", "--data-dir", data, c.Option, c.Path}, err), 2);
        EXPECT_NE(err.find(std::string(c.Option) + ": " + c.Says), std::string::npos) << err;
    }
}

TEST(ScreenshotOptionTest, AReportOrALogThatDoesNotReachItsFileFailsTheRun) {
    const zem::testsupport::TempFolder folder("quellar3d-output-full");
    const std::string data = folder.path.string();
    std::string err;
    EXPECT_EQ(RunApp({"quellar3d", "--headless", "--frames", "2", "--data-dir", data, "--report", "/dev/full"}, err),
              1);
    EXPECT_NE(err.find("Run report: cannot write '/dev/full': No space left on device"), std::string::npos) << err;
    EXPECT_EQ(RunApp({"quellar3d", "--headless", "--frames", "2", "--data-dir", data, "--log-file", "/dev/full"}, err),
              1);
    EXPECT_NE(err.find("--log-file: the log did not reach the file whole: No space left on device"), std::string::npos)
        << err;
}
