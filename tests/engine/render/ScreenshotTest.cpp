// A picture that cannot be written whole is a failure with the system's reason, never a
// truncated file reported as written.
#include "engine/render/Screenshot.hpp"

#include "engine/base/Log.hpp"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::render::Screenshot;

namespace {
// A 64 by 64 picture with four bytes per pixel, all equal, so it compresses to a small file.
const std::vector<std::uint8_t> Pixels(64 * 64 * 4, 200);
}

TEST(ScreenshotTest, AFullDeviceOrAMissingFolderFailsWithTheReason) {
    // The first path can be opened but fails on writing; the second already fails on opening, as
    // its folder does not exist.
    const struct {
        std::string Path;
        const char* Reason;
    } cases[] = {
        {"/dev/full", "No space left on device"},
        {"/nonexistent-folder-of-quellar/x.png", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        LogCapture log;
        EXPECT_FALSE(Screenshot::SavePng(c.Path, 64, 64, Pixels));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason));
    }
}

TEST(ScreenshotTest, APictureThatDoesNotFitLeavesNoTruncatedFile) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    // The process id keeps test runs that go on at the same time in separate folders.
    const fs::path disk = fs::temp_directory_path() / ("quellar3d-screenshot-" + std::to_string(getpid()));
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    // Noise does not compress: the picture is far larger than the disk.
    std::vector<std::uint8_t> noise(256 * 256 * 4);
    std::uint32_t seed = 7;
    // A generator with a fixed seed gives the same noise every run. Unsigned overflow wraps by
    // definition, and the top byte is taken because the low bits of such a generator repeat
    // quickly.
    for (auto& byte : noise) byte = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    LogCapture log;
    EXPECT_FALSE(Screenshot::SavePng((disk / "shot.png").string(), 256, 256, noise));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left on device"));
    // The part written before the disk filled up must be gone, which also leaves room for the
    // small picture below.
    EXPECT_FALSE(fs::exists(disk / "shot.png"));
    EXPECT_TRUE(Screenshot::SavePng((disk / "small.png").string(), 64, 64, Pixels)) << "a picture that fits is written";
    // Unmounted first, since a folder that is still a mount point cannot be removed.
    umount2(disk.c_str(), MNT_DETACH);
    fs::remove_all(disk);
}
