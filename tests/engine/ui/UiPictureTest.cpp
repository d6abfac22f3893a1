// The user interface drawn by the GL backend: colours, a radial fill, a half-transparent group
// and text land where the canvas puts them (needs an offscreen GL context; skipped without one).
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/sdl/SdlWindowPlatform.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine::ui {
namespace {

using render::Color;

struct Picture {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
    // Screen point with y up, as the canvas places things.
    glm::ivec4 At(int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(((Height - 1 - y) * Width + x) * 4);
        return {Rgba[i], Rgba[i + 1], Rgba[i + 2], Rgba[i + 3]};
    }
};

TEST(UiPictureTest, CanvasElementsLandWhereTheLayoutPutsThem) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    render::WindowOptions options;
    options.Width = 270;
    options.Height = 480;
    options.Hidden = true;
    options.VSync = false;
    std::string error;
    auto platform = render::SdlWindowPlatform::Create(options, error);
    if (!platform) GTEST_SKIP() << "no GL context can be made here: " << error;
    render::SdlWindowPlatform* window = platform.get();
    Runtime runtime(std::move(platform));
    window->Install(runtime);
    auto system = render::RenderSystem::For(runtime);

    // 270 x 480 against 1080 x 1920: a quarter.
    GameObject& canvasObject = GameObject::CreateUI("Canvas");
    canvasObject.AddComponent<Canvas>();
    Transform& root = canvasObject.Transform();
    Box("red", root, 0, 0, 540, 960).GameObject().AddComponent<Image>().SetColor(Color(1, 0, 0));
    Image& timer = Box("timer", root, 540, 960, 540, 960).GameObject().AddComponent<Image>();
    timer.SetColor(Color(0, 1, 0));
    timer.SetType(ImageType::Filled);
    timer.SetFillMethod(FillMethod::Radial360);
    timer.SetFillOrigin(RadialOrigin::Top);
    timer.SetFillAmount(0.25f);
    RectTransform& faded = Box("faded", root, 540, 0, 540, 960);
    faded.GameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    faded.GameObject().AddComponent<Image>().SetColor(Color(0, 0, 1));
    Text& label = Box("label", root, 0, 960, 540, 960).GameObject().AddComponent<Text>();
    label.SetText("W");
    label.SetFontSize(600);
    label.SetAlignment(TextAnchor::MiddleCenter);

    runtime.RunFrames(2, 1.0 / 60.0);
    Picture picture;
    ASSERT_TRUE(system->Backend().ReadScreen(picture.Width, picture.Height, picture.Rgba));
    ASSERT_EQ(picture.Width, 270);
    ASSERT_EQ(render::Screen::Width(), 270);

    EXPECT_EQ(picture.At(60, 120), glm::ivec4(255, 0, 0, 255)); // the red quarter, bottom-left
    // The radial quarter from the top, clockwise: the upper right of its box only.
    EXPECT_EQ(picture.At(250, 460), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(picture.At(160, 460).g, 0);
    EXPECT_EQ(picture.At(250, 260).g, 0);
    // Blue at half the group's alpha over the black screen.
    const glm::ivec4 blue = picture.At(200, 120);
    EXPECT_EQ(blue.r, 0);
    EXPECT_NEAR(blue.b, 128, 3);
    // The letter: white strokes in its box, and none of it outside.
    int white = 0;
    for (int y = 240; y < 480; ++y)
        for (int x = 0; x < 135; ++x) white += picture.At(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(white, 500);
    EXPECT_EQ(picture.At(5, 470).r, 0);
    render::Screen::SetSize(render::Screen::DefaultWidth, render::Screen::DefaultHeight);
}

} // namespace
} // namespace engine::ui
