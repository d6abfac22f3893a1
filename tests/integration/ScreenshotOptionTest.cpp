// --screenshot names a path that cannot be written: the run is refused at once (exit 2) with the
// system's reason, before any window opens.
#include "app/App.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

TEST(ScreenshotOptionTest, AnUnwritablePathIsRefusedUpFrontWithTheReason) {
    const zem::testsupport::TempFolder folder("quellar3d-screenshot-option");
    const std::string data = folder.path.string();
    const struct {
        const char* Path;
        const char* Reason;
    } cases[] = {
        {"/nonexistent-folder-of-quellar/x.png", "No such file or directory"},
        {"/etc/hostname/x.png", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        ::testing::internal::CaptureStderr();
        const int code = app::App::Main(
            std::vector<std::string>{"quellar3d", "--frames", "1", "--data-dir", data, "--screenshot", c.Path});
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find(std::string("--screenshot: cannot write '") + c.Path + "': " + c.Reason), std::string::npos)
            << err;
    }
}
