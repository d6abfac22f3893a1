// The first picture a player sees: the app renders the boot scene without a display (SDL's
// offscreen driver) while "popup" is still loading, and the screenshot must show the night sky,
// the glowing bubble in its ring of element colours, the title beneath it and the empty bar.
// Skipped with a message when no GL context can be made on this machine.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "tests/support/PngPicture.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using tests::GlContextAvailable;
using tests::Rgb;
using Png = tests::PngPicture;

} // namespace

TEST(BootPictureTest, TheLoadingViewShowsTheSkyTheLogoTheTitleAndTheBar) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    if (!GlContextAvailable(why)) GTEST_SKIP() << "no GL context can be made here: " << why;

    // The run's own folder (the data-folder lock refuses a second game on one); the picture is
    // then kept in the build folder for a person to look at.
    const zem::testsupport::TempFolder data("quellar3d-boot-picture");
    const fs::path png = data.path / "boot.png";
    ASSERT_EQ(app::App::Main({"quellar3d", "--window", "540x960", "--screenshot", png.string(), "--at-frame", "3",
                              "--frames", "4", "--data-dir", data.path.string()},
                             &app::GameComposer::Compose),
              0);
    std::error_code notKept; // a missing picture is reported by the checks below
    fs::copy_file(png, zem::testsupport::KeptOutputFolder("boot-picture") / "boot.png",
                  fs::copy_options::overwrite_existing, notKept);
    Png picture(png.string());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);

    // The sky: violet at the top, fading to near-black at the bottom.
    const Rgb top = picture.At(30, 950), bottom = picture.At(30, 10);
    EXPECT_GT(top.B, bottom.B + 25) << "no vertical gradient";
    EXPECT_GT(top.B, top.G);
    EXPECT_LT(bottom.Sum(), 40);

    // The bubble at 62 % of the height, blue and bright.
    const int cx = 270, cy = 595;
    const Rgb bubble = picture.At(cx, cy);
    EXPECT_GT(bubble.B, 170);
    EXPECT_GT(bubble.B, bubble.R + 40);

    // The element ring: one arc per element on the diagonals (radius 136 pixels).
    const int r = 96; // 136 / sqrt(2)
    const Rgb water = picture.Brightest(cx + r, cy + r, 4), fire = picture.Brightest(cx + r, cy - r, 4);
    const Rgb earth = picture.Brightest(cx - r, cy - r, 4), air = picture.Brightest(cx - r, cy + r, 4);
    EXPECT_GT(water.B, water.R + 80) << "Water arc";
    EXPECT_GT(fire.R, fire.B + 80) << "Fire arc";
    EXPECT_GT(earth.G, earth.R + 60) << "Earth arc";
    EXPECT_GT(air.R, air.B + 80) << "Air arc";
    EXPECT_GT(air.G, air.B + 80) << "Air arc";

    // The title beneath the bubble: a band of near-white letter pixels.
    int letterPixels = 0;
    for (int y = 375; y <= 425; ++y)
        for (int x = 40; x < 500; ++x)
            if (picture.At(x, y).Sum() > 650) ++letterPixels;
    EXPECT_GT(letterPixels, 1500) << "no title text";

    // The bar near the bottom: a light rim around a dark, still empty track.
    const int barY = 134;
    EXPECT_GT(picture.Brightest(cx, barY + 14, 2).Sum(), 300) << "no rim above the track";
    EXPECT_LT(picture.At(120, barY).Sum(), 120) << "the bar is empty while the popup scene loads";
}
