// Canvas scaling to the reference resolution and the screen rectangles RectTransform layout
// gives under a canvas.
#include "UiTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/ui/RectTransformUtility.hpp"

#include <algorithm>

namespace engine::ui::testing {
namespace {

struct ScaleCase {
    int Width, Height;
    float Match;
    float Expected;
    CanvasScreenMatchMode Mode = CanvasScreenMatchMode::MatchWidthOrHeight;
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, FitsTheReferenceResolutionToTheScreen) {
    const ScaleCase& c = GetParam();
    canvas.SetMatchWidthOrHeight(c.Match);
    canvas.SetScreenMatchMode(c.Mode);
    render::Screen::SetSize(c.Width, c.Height);
    Frame();
    EXPECT_NEAR(canvas.ScaleFactor(), c.Expected, 1e-4f);
    // The canvas covers the screen: its size in canvas units times the scale is the screen.
    const Rect screen = RectTransformUtility::ScreenRect(canvas.Rect());
    EXPECT_NEAR(screen.X, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.Y, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.Width, static_cast<float>(c.Width), 1e-2f);
    EXPECT_NEAR(screen.Height, static_cast<float>(c.Height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0.0f, 1.0f}, // the reference itself
                                           ScaleCase{540, 960, 0.5f, 0.5f}, // same aspect, any match
                                           ScaleCase{1080, 1080, 0.0f, 1.0f}, // match width
                                           ScaleCase{1080, 1080, 1.0f, 0.5625f}, // match height
                                           // halfway: the geometric mean of 1 and 0.5625
                                           ScaleCase{1080, 1080, 0.5f, 0.75f},
                                           // Expand takes the smaller ratio whatever the match:
                                           // landscape by the height, a tall phone by the width
                                           ScaleCase{800, 600, 0.0f, 0.3125f, CanvasScreenMatchMode::Expand},
                                           ScaleCase{1080, 2400, 1.0f, 1.0f, CanvasScreenMatchMode::Expand}));

TEST_F(UiTest, ConstantPixelSizeUsesTheGivenFactorAndBadValuesAreRefused) {
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas.SetScaleFactor(2.0f);
    Frame();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(canvas.Rect().SizeDelta().x, 540.0f);
    LogCapture log;
    canvas.SetScaleFactor(0.0f);
    canvas.SetReferenceResolution({0.0f, 10.0f});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas.SetScaleFactor: the factor must be positive, got 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas.SetReferenceResolution: the size must be positive, got 0 x 10"));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas.ReferenceResolution(), Canvas::DefaultReferenceResolution);
}

struct AnchorCase {
    const char* Name;
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, Size;
    Rect Expected; // on the 540 x 960 screen (canvas 1080 x 1920 at scale 0.5)
};

class AnchorLayoutTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayoutTest, ScreenRectangleFollowsAnchorsAndOffsets) {
    render::Screen::SetSize(540, 960);
    Frame();
    const AnchorCase& c = GetParam();
    auto& rect = GameObject::CreateUI(c.Name, &canvas.Transform()).AddComponent<RectTransform>();
    rect.SetAnchorMin(c.AnchorMin);
    rect.SetAnchorMax(c.AnchorMax);
    rect.SetPivot(c.Pivot);
    rect.SetSizeDelta(c.Size);
    rect.SetAnchoredPosition(c.Position);
    const Rect screen = RectTransformUtility::ScreenRect(rect);
    EXPECT_NEAR(screen.X, c.Expected.X, 1e-2f) << c.Name;
    EXPECT_NEAR(screen.Y, c.Expected.Y, 1e-2f) << c.Name;
    EXPECT_NEAR(screen.Width, c.Expected.Width, 1e-2f) << c.Name;
    EXPECT_NEAR(screen.Height, c.Expected.Height, 1e-2f) << c.Name;

    // A screen change moves it with the canvas (here to the reference size, scale 1).
    render::Screen::SetSize(1080, 1920);
    Frame();
    const Rect big = RectTransformUtility::ScreenRect(rect);
    EXPECT_NEAR(big.X, c.Expected.X * 2.0f, 1e-2f) << c.Name;
    EXPECT_NEAR(big.Width, c.Expected.Width * 2.0f, 1e-2f) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Anchorings, AnchorLayoutTest,
    ::testing::Values(
        // Bottom edge, centred: 200 x 100 canvas units, 40 up from the bottom.
        AnchorCase{"bottom", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {200, 100}, {220, 20, 100, 50}},
        // Top edge: pivot at the top, 40 down.
        AnchorCase{"top", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {200, 100}, {220, 890, 100, 50}},
        // Left edge, middle height, 20 in.
        AnchorCase{"left", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {20, 0}, {200, 100}, {10, 455, 100, 50}},
        // Right edge, middle height, 20 in.
        AnchorCase{"right", {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-20, 0}, {200, 100}, {430, 455, 100, 50}},
        // Full stretch with 100 units of margin all round (size delta -200).
        AnchorCase{"stretch", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {-200, -200}, {50, 50, 440, 860}},
        // Horizontal strip along the bottom: full width, 300 high.
        AnchorCase{"bottom strip", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {0, 300}, {0, 0, 540, 150}}),
    [](const auto& test) {
        std::string name = test.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(UiTest, OffsetsOfAStretchedRectangleSetItsMargins) {
    auto& strip = GameObject::CreateUI("strip", &canvas.Transform()).AddComponent<RectTransform>();
    strip.SetAnchorMin({0.62f, 0.0f});
    strip.SetAnchorMax({1.0f, 1.0f});
    strip.SetOffsetMin({0.0f, 150.0f}); // raised by a banner
    strip.SetOffsetMax({0.0f, 0.0f});
    const Rect screen = RectTransformUtility::ScreenRect(strip);
    EXPECT_NEAR(screen.X, 1080.0f * 0.62f, 1e-2f);
    EXPECT_NEAR(screen.Y, 150.0f, 1e-2f);
    EXPECT_NEAR(screen.Width, 1080.0f * 0.38f, 1e-2f);
    EXPECT_NEAR(screen.Height, 1920.0f - 150.0f, 1e-2f);
}

TEST_F(UiTest, ScreenPointsConvertToAndFromLocalPointsOfAScaledNestedRectangle) {
    render::Screen::SetSize(540, 960);
    Frame();
    RectTransform& panel = Box("panel", canvas.Transform(), 100, 200, 400, 400);
    RectTransform& inner = Box("inner", panel, 50, 50, 100, 100);
    // The pivot moves to the centre and the box around it: pivot at canvas (150, 250), the
    // box spans canvas (100..200, 200..300), on the screen (50..100, 100..150).
    inner.SetPivot({0.5f, 0.5f});
    const glm::vec2 local = RectTransformUtility::ScreenPointToLocalPointInRectangle(inner, {85.0f, 115.0f});
    EXPECT_NEAR(local.x, 20.0f, 1e-3f);
    EXPECT_NEAR(local.y, -20.0f, 1e-3f);
    const glm::vec2 back = RectTransformUtility::LocalPointToScreenPoint(inner, local);
    EXPECT_NEAR(back.x, 85.0f, 1e-3f);
    EXPECT_NEAR(back.y, 115.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(inner, {85.0f, 115.0f}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(inner, {110.0f, 125.0f}));
}

} // namespace
} // namespace engine::ui::testing
