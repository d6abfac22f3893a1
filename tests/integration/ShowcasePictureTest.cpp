// The app renders the developer showcase without a display (SDL's offscreen driver) and writes
// a screenshot; the picture must show every ally shape in its colour where the camera puts it,
// the particle burst and the render-texture picture. Skipped with a message when no GL context
// can be made on this machine.
#include "app/App.hpp"
#include "content/scenes/ShowcaseScene.hpp"
#include "tests/support/PngPicture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using zem::quellar::content::ShowcaseScene;

using tests::GlContextAvailable;
using tests::Rgb;
using Png = tests::PngPicture;

} // namespace

TEST(ShowcasePictureTest, TheShowcaseShowsEveryShapeTheBurstAndTheRenderTexture) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    if (!GlContextAvailable(why)) GTEST_SKIP() << "no GL context can be made here: " << why;

    // One folder per process: several builds may run this test at the same time.
    const fs::path dir = fs::temp_directory_path() / ("quellar3d-showcase-picture-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "showcase.png";
    ASSERT_EQ(app::App::Main({"quellar3d", "--scene", "showcase", "--window", "540x960", "--screenshot", png.string(),
                              "--at-frame", "12", "--data-dir", (dir / "data").string()}),
              0);
    Png picture(png.string());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);
    const char* binary = std::getenv("QUELLAR_BINARY_DIR");
    if (binary != nullptr) fs::copy_file(png, fs::path(binary) / "showcase.png", fs::copy_options::overwrite_existing);

    // The main camera: orthographic, centred on the origin.
    const float halfHeight = ShowcaseScene::CameraSize, halfWidth = halfHeight * 540.0f / 960.0f;
    auto screenX = [&](float x) { return static_cast<int>((x / halfWidth + 1.0f) * 0.5f * 540.0f); };
    auto screenY = [&](float y) { return static_cast<int>((y / halfHeight + 1.0f) * 0.5f * 960.0f); };

    // The clear colour, from the darkest of a few points in the empty band between the burst and
    // the picture (a spark may cross one of them, never all).
    Rgb background{255, 255, 255};
    for (const auto& [x, y] : {std::pair{250, 120}, std::pair{270, 40}, std::pair{300, 260}, std::pair{230, 200}})
        if (picture.At(x, y).Sum() < background.Sum()) background = picture.At(x, y);
    EXPECT_LT(background.Sum(), 60);

    // Columns: Water (blue), Fire (red), Earth (green), Air (yellow), White.
    for (int shape = 0; shape < 12; ++shape) {
        for (int colour = 0; colour < 5; ++colour) {
            SCOPED_TRACE("shape " + std::to_string(shape) + ", colour " + std::to_string(colour));
            const Rgb c =
                picture.At(screenX(ShowcaseScene::ShapeX(shape, colour)), screenY(ShowcaseScene::ShapeY(shape)));
            EXPECT_GT(c.Sum(), background.Sum() + 120);
            switch (colour) {
            case 0: EXPECT_GT(c.B, c.R + 40); break;
            case 1:
                EXPECT_GT(c.R, c.B + 40);
                EXPECT_GT(c.R, c.G + 20);
                break;
            case 2:
                EXPECT_GT(c.G, c.R + 40);
                EXPECT_GT(c.G, c.B + 40);
                break;
            case 3:
                EXPECT_GT(c.R, c.B + 60);
                EXPECT_GT(c.G, c.B + 60);
                break;
            default: EXPECT_GT(std::min({c.R, c.G, c.B}), 120); break;
            }
        }
    }

    // The burst glows around its emitter.
    const Rgb burst = picture.Brightest(screenX(ShowcaseScene::BurstX), screenY(ShowcaseScene::BurstY), 30);
    EXPECT_GT(burst.Sum(), 300);

    // The picture shows what its camera saw: its own background and the fire star on it.
    const int px = static_cast<int>(ShowcaseScene::PictureX), py = static_cast<int>(ShowcaseScene::PictureY);
    const int size = static_cast<int>(ShowcaseScene::PictureSize);
    const Rgb pictureBackground = picture.At(px + 4, py + size - 4);
    EXPECT_GT(pictureBackground.B, background.B + 10);
    EXPECT_GT(pictureBackground.R, background.R + 10);
    int starPixels = 0;
    for (int y = py; y < py + size; y += 4)
        for (int x = px; x < px + size; x += 4) {
            const Rgb c = picture.At(x, y);
            if (c.R > 150 && c.R > c.G + 60 && c.R > c.B + 60) ++starPixels;
        }
    EXPECT_GT(starPixels, 100); // of about 2300 samples

    // The canvas half writes white text (and icons) across the middle of the screen.
    int whitePixels = 0;
    for (int y = 280; y < 560; y += 2)
        for (int x = 20; x < 520; x += 2) {
            const Rgb c = picture.At(x, y);
            if (std::min({c.R, c.G, c.B}) > 200) ++whitePixels;
        }
    EXPECT_GT(whitePixels, 1000);
    fs::remove_all(dir);
}

TEST(ShowcasePictureTest, PicturesAndDeveloperScenesRefuseWhatTheyCannotDo) {
    const fs::path dir = fs::temp_directory_path() / ("quellar3d-showcase-refusals-" + std::to_string(getpid()));
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--screenshot", (dir / "x.png").string()},
        {"--headless", "--scene", "no-such-scene"},
        {"--headless", "--screenshot", (dir / "x.png").string(), "--at-frame", "0"},
    };
    for (const auto& extra : cases) {
        std::vector<std::string> args = {"quellar3d", "--frames", "1", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = app::App::Main(args);
        const std::string out = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << extra[1];
        EXPECT_FALSE(out.empty());
    }
    // A headless run of the showcase works (the null renderer keeps the books).
    EXPECT_EQ(app::App::Main({"quellar3d", "--headless", "--scene", "showcase", "--frames", "5", "--data-dir",
                              (dir / "data").string()}),
              0);
    fs::remove_all(dir);
}
