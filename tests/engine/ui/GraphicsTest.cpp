// What images and texts add to the draw list, procedural sprites, and the painting order.
#include "UiTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/DrawList2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRenderer.hpp"

#include <cmath>

namespace engine::ui::testing {
namespace {

// Area covered by a list's triangles (screen pixels).
float CoveredArea(const render::DrawList2D& list) {
    // Half the cross product of two edges is a triangle's area, and abs makes the winding
    // irrelevant. Overlapping triangles count twice, so a match with the expected area also speaks
    // against overlaps. The test i + 2 < size avoids an unsigned underflow, and an empty list
    // gives 0.
    float area = 0.0f;
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec2 a = vertices[indices[i]].Position, b = vertices[indices[i + 1]].Position,
                        c = vertices[indices[i + 2]].Position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

glm::vec2 Bounds(const render::DrawList2D& list, bool max) {
    // Starts from the first vertex, so the list must not be empty; callers check that beforehand.
    // Minimum and maximum are taken per component, so the result is a corner of the bounding box
    // and need not be a vertex.
    glm::vec2 result = list.Vertices()[0].Position;
    for (const auto& v : list.Vertices()) result = max ? glm::max(result, v.Position) : glm::min(result, v.Position);
    return result;
}

struct FillCase {
    const char* Name;
    FillMethod Method;
    int Origin;
    bool Clockwise;
    float Amount;
    float ExpectedArea; // of a 200 x 100 image
    glm::vec2 Min, Max; // bounds of what is drawn (image at 0, 0)
};

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, DrawsTheFilledPartOnly) {
    const FillCase& c = GetParam();
    Image& image = BoxWith("bar", canvas.Transform(), 0, 0, 200, 100);
    image.SetType(ImageType::Filled);
    image.SetFillMethod(c.Method);
    image.SetFillOrigin(c.Origin);
    image.SetFillClockwise(c.Clockwise);
    image.SetFillAmount(c.Amount);
    render::DrawList2D list;
    // Populate is called directly, without a renderer. At a scale of 1 one canvas unit is one
    // pixel, so the vertices can be compared with the image's size.
    image.Populate(list, 1.0f, 1.0f);
    EXPECT_NEAR(CoveredArea(list), c.ExpectedArea, 0.5f) << c.Name;
    // An amount of 0 must add no geometry at all, not triangles without area. The branch also
    // keeps Bounds away from an empty list.
    if (c.ExpectedArea > 0.0f) {
        EXPECT_NEAR(Bounds(list, false).x, c.Min.x, 1e-3f) << c.Name;
        EXPECT_NEAR(Bounds(list, false).y, c.Min.y, 1e-3f) << c.Name;
        EXPECT_NEAR(Bounds(list, true).x, c.Max.x, 1e-3f) << c.Name;
        EXPECT_NEAR(Bounds(list, true).y, c.Max.y, 1e-3f) << c.Name;
    } else {
        EXPECT_TRUE(list.Empty()) << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{"HorizontalLeft", FillMethod::Horizontal, 0, true, 0.25f, 5000, {0, 0}, {50, 100}},
                      FillCase{"HorizontalRight", FillMethod::Horizontal, 1, true, 0.25f, 5000, {150, 0}, {200, 100}},
                      FillCase{"VerticalTop", FillMethod::Vertical, 1, true, 0.5f, 10000, {0, 50}, {200, 100}},
                      FillCase{"Empty", FillMethod::Horizontal, 0, true, 0.0f, 0, {}, {}},
                      // From the top, a quarter turn clockwise covers the upper-right quarter.
                      FillCase{"RadialTopQuarter", FillMethod::Radial360, 2, true, 0.25f, 5000, {100, 50}, {200, 100}},
                      // Counter-clockwise from the top: the upper-left quarter.
                      FillCase{
                          "RadialTopQuarterCcw", FillMethod::Radial360, 2, false, 0.25f, 5000, {0, 50}, {100, 100}},
                      // Half a turn from the bottom, clockwise: the left half.
                      FillCase{"RadialBottomHalf", FillMethod::Radial360, 0, true, 0.5f, 10000, {0, 0}, {100, 100}},
                      FillCase{"RadialFull", FillMethod::Radial360, 0, true, 1.0f, 20000, {0, 0}, {200, 100}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(UiTest, FillAmountIsClampedAndNotANumberIsEmpty) {
    Image& image = BoxWith("bar", canvas.Transform(), 0, 0, 10, 10);
    // The image is not set to Filled here: the setter itself limits the stored amount, whatever
    // the type.
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
}

TEST_F(UiTest, ASlicedRoundedPanelKeepsItsCornersAtTheirSize) {
    Image& panel = BoxWith("panel", canvas.Transform(), 0, 0, 600, 300);
    SpritePtr sprite = ProceduralSprites::RoundedRect(64, 64, 24.0f);
    EXPECT_EQ(ProceduralSprites::RoundedRect(64, 64, 24.0f), sprite); // made once
    panel.SetSprite(sprite);
    panel.SetType(ImageType::Sliced);
    render::DrawList2D list;
    panel.Populate(list, 1.0f, 1.0f);
    ASSERT_EQ(list.Vertices().size(), 9u * 4u);
    ASSERT_EQ(list.Batches().size(), 1u);
    // The lower-left corner piece: 24 x 24 canvas units showing 24 x 24 texture pixels.
    const auto v = list.Vertices();
    EXPECT_EQ(v[2].Position, glm::vec2(24, 24));
    EXPECT_NEAR(v[2].Uv.x, 24.0f / 64.0f, 1e-6f);
    EXPECT_FLOAT_EQ(CoveredArea(list), 600.0f * 300.0f);
}

TEST_F(UiTest, ProceduralSpritesAreOpaqueInsideAndClearOutside) {
    auto alphaAt = [](const SpritePtr& sprite, int x, int yFromTop) {
        const auto& texture = *sprite->Texture;
        EXPECT_EQ(texture.Format(), render::TextureFormat::Alpha8) << "white shapes need only their coverage";
        return texture.Pixels()[static_cast<std::size_t>(yFromTop * texture.Width() + x)];
    };
    const SpritePtr circle = ProceduralSprites::Circle(64);
    EXPECT_EQ(alphaAt(circle, 32, 32), 255);
    EXPECT_EQ(alphaAt(circle, 0, 0), 0);
    const SpritePtr ring = ProceduralSprites::Ring(64, 6.0f);
    EXPECT_EQ(alphaAt(ring, 32, 32), 0); // the hole
    EXPECT_EQ(alphaAt(ring, 32, 2), 255); // the line
    const SpritePtr arrow = ProceduralSprites::Arrow(64);
    EXPECT_EQ(alphaAt(arrow, 32, 6), 255); // the tip is at the top
    EXPECT_EQ(alphaAt(arrow, 4, 60), 0); // beside the shaft
    const SpritePtr star = ProceduralSprites::Icon(IconKind::Star, 64);
    EXPECT_EQ(alphaAt(star, 32, 32), 255);
    EXPECT_EQ(alphaAt(star, 2, 2), 0);
    EXPECT_EQ(ProceduralSprites::RoundedRect(0, -5, 99.0f)->Texture->Width(), 1); // sizes made valid

    // Painted when first needed, not when made; the symmetric shapes are painted from one
    // quarter, and every quarter (an odd size has a middle row and column) comes out alike.
    const SpritePtr odd = ProceduralSprites::Ring(77, 5.0f);
    EXPECT_FALSE(odd->Texture->HasPixels()) << "a sprite nobody drew has no pixels yet";
    for (int i = 0; i < 77; ++i) {
        EXPECT_EQ(alphaAt(odd, i, 20), alphaAt(odd, 76 - i, 20));
        EXPECT_EQ(alphaAt(odd, i, 20), alphaAt(odd, i, 56));
    }
    EXPECT_TRUE(odd->Texture->HasPixels());
    EXPECT_EQ(alphaAt(odd, 38, 2), 255); // the line, top
    EXPECT_EQ(alphaAt(odd, 38, 74), 255); // and bottom
    EXPECT_EQ(alphaAt(odd, 2, 38), 255); // left
    EXPECT_EQ(alphaAt(odd, 74, 38), 255); // right
    EXPECT_EQ(alphaAt(odd, 38, 38), 0); // the hole
    const SpritePtr pill = ProceduralSprites::RoundedRect(31, 12, 6.0f);
    EXPECT_EQ(alphaAt(pill, 15, 6), 255);
    EXPECT_EQ(alphaAt(pill, 0, 0), 0);
    EXPECT_EQ(alphaAt(pill, 30, 11), 0);
}

TEST_F(UiTest, TextIsOneBatchOfTheGlyphAtlasAndWrapsInsideItsRectangle) {
    Text& label = BoxWith<Text>("label", canvas.Transform(), 0, 0, 400, 300);
    label.SetFontSize(40);
    label.SetText("Level 7");
    ASSERT_TRUE(label.GetFont()->IsLoaded());
    render::DrawList2D list;
    label.Populate(list, 1.0f, 1.0f);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].Texture, Font::Atlas());
    EXPECT_EQ(list.Vertices().size(), 6u * 4u); // one quad per visible glyph, none for the space
    EXPECT_EQ(label.LineCount(), 1u);
    const float oneLine = label.PreferredWidth();
    EXPECT_GT(oneLine, 100.0f);
    EXPECT_LT(oneLine, 200.0f);

    // Too long for 400 units: wraps at spaces; the width without wrapping stays the whole run.
    label.SetText("Would you like to review the game?");
    EXPECT_GE(label.LineCount(), 2u);
    EXPECT_GT(label.PreferredWidth(), 400.0f);
    label.SetWrap(TextWrap::Overflow);
    EXPECT_EQ(label.LineCount(), 1u);

    // Centred text sits in the middle of its rectangle.
    label.SetText("0");
    label.SetAlignment(TextAnchor::MiddleCenter);
    list.Clear();
    label.Populate(list, 1.0f, 1.0f);
    const glm::vec2 centre = (Bounds(list, false) + Bounds(list, true)) * 0.5f;
    EXPECT_NEAR(centre.x, 200.0f, 3.0f);
    EXPECT_NEAR(centre.y, 150.0f, 6.0f);
}

TEST_F(UiTest, TextGlyphsAreRasterisedAtTheirScreenSize) {
    render::Screen::SetSize(540, 960); // scale 0.5
    Frame();
    Text& label = BoxWith<Text>("label", canvas.Transform(), 0, 0, 400, 200);
    label.SetFontSize(80);
    label.SetText("H");
    render::DrawList2D list;
    label.Populate(list, 1.0f, canvas.ScaleFactor());
    ASSERT_EQ(list.Vertices().size(), 4u);
    // The quad's height on the screen equals the glyph's height in atlas pixels: no stretching.
    const auto v = list.Vertices();
    const float screenHeight = v[1].Position.y - v[0].Position.y;
    const float atlasHeight = (v[1].Uv.y - v[0].Uv.y) * static_cast<float>(Font::AtlasSize());
    EXPECT_NEAR(screenHeight, atlasHeight, 0.01f);
    EXPECT_GT(screenHeight, 20.0f);
}

TEST_F(UiTest, RendererPaintsCanvasesInOrderAndSkipsHiddenSubtrees) {
    Canvas& top = MakeCanvas("Top", 2);
    Image& overlay = BoxWith("overlay", top.Transform(), 0, 0, 10, 10);
    overlay.SetColor(render::Color(1, 0, 0, 1));
    Image& below = BoxWith("below", canvas.Transform(), 0, 0, 10, 10);
    below.SetColor(render::Color(0, 1, 0, 1));
    RectTransform& faded = Box("faded", canvas.Transform(), 0, 0, 10, 10);
    auto& group = faded.GameObject().AddComponent<CanvasGroup>();
    BoxWith("inFaded", faded, 0, 0, 10, 10);
    Frame();

    UiRenderer renderer;
    render::DrawList2D list;
    group.SetAlpha(0.5f);
    renderer.Paint(runtime, list);
    ASSERT_EQ(renderer.GraphicsDrawn(), 3u);
    const auto v = list.Vertices();
    EXPECT_EQ(v[0].Tint.g, 1.0f); // the lower canvas first
    EXPECT_FLOAT_EQ(v[4].Tint.a, 0.5f); // the group's alpha multiplies in
    EXPECT_EQ(v[8].Tint.r, 1.0f); // the higher canvas last, on top

    group.SetAlpha(0.0f);
    below.SetEnabled(false);
    list.Clear();
    renderer.Paint(runtime, list);
    EXPECT_EQ(renderer.GraphicsDrawn(), 1u);

    // A mask clips its subtree.
    faded.GameObject().AddComponent<RectMask2D>();
    group.SetAlpha(1.0f);
    list.Clear();
    renderer.Paint(runtime, list);
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_TRUE(list.Batches()[0].Clipped);
    EXPECT_EQ(list.Batches()[0].Clip, (Rect{0, 0, 10, 10}));
    EXPECT_FALSE(list.Batches()[1].Clipped);
}

} // namespace
} // namespace engine::ui::testing

namespace engine::ui::testing {
namespace {

TEST_F(UiTest, AFontThatCannotBeReadIsReportedOnceAndItsTextDrawsNothing) {
    // Created before the font is loaded, so that the error is captured whether it is logged on
    // loading or on first use.
    LogCapture log;
    Text& label = BoxWith<Text>("label", canvas.Transform(), 0, 0, 300, 100);
    label.SetFont(Font::Load("/nonexistent/Missing.ttf"));
    label.SetText("Exit");
    render::DrawList2D list;
    label.Populate(list, 1.0f, 1.0f);
    // The new size makes the text ask the font again, which is the moment a second report could
    // slip out.
    label.SetFontSize(50);
    label.Populate(list, 1.0f, 1.0f);
    EXPECT_TRUE(list.Empty());
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Font could not be opened: /nonexistent/Missing.ttf"), 1u);
}

TEST_F(UiTest, CanvasesDrawThroughTheRenderSystemsOverlay) {
    BoxWith("panel", canvas.Transform(), 0, 0, 100, 100);
    BoxWith<Text>("label", canvas.Transform(), 0, 0, 300, 100).SetText("Exit");
    Frame();
    auto system = render::RenderSystem::For(runtime);
    system->Render();
    // The plain panel samples the glyph atlas's white spot: panel and label share one batch.
    EXPECT_EQ(system->Backend().LastFrameStats().OverlayBatches, 1u);
    // The white spot keeps a plain image's tint unchanged. Its coordinate has v growing upwards
    // while pixel rows count from the top, hence 1 - Y below.
    const Rect white = Font::WhiteUv();
    const auto& atlas = *Font::Atlas();
    const int x = static_cast<int>(white.X * static_cast<float>(atlas.Width())),
              yFromTop = static_cast<int>((1.0f - white.Y) * static_cast<float>(atlas.Height()));
    ASSERT_EQ(atlas.Format(), render::TextureFormat::Alpha8);
    EXPECT_EQ(atlas.Pixels()[static_cast<std::size_t>(yFromTop * atlas.Width() + x)], 255);
    EXPECT_EQ(UiRenderer::Find(runtime)->GraphicsDrawn(), 2u);
}

} // namespace
} // namespace engine::ui::testing

namespace engine::ui::testing {
namespace {

TEST_F(UiTest, TheGlyphAtlasGrowsFromSmallKeepingTheGlyphsItHolds) {
    // The atlas is shared by the whole process, so its size depends on the tests that ran before.
    // Growth from the first size can be observed only if none of them caused it.
    if (Font::AtlasSize() != Font::InitialAtlasSize) GTEST_SKIP() << "an earlier test in this process grew the atlas";
    const FontPtr font = Font::Default();
    // Turns texture coordinates back into atlas pixels: x, row from the top, width and height.
    // When the atlas grows the coordinates change and this rectangle must not: x = 0.25 at size
    // 256 and 0.125 at 512 are both pixel 64. Rounding removes float error before the exact
    // comparison.
    auto pixelRect = [](const Glyph& glyph) {
        const float size = static_cast<float>(Font::AtlasSize());
        return glm::ivec4(std::lround(glyph.Uv.X * size), std::lround((1.0f - glyph.Uv.Y - glyph.Uv.Height) * size),
                          std::lround(glyph.Uv.Width * size), std::lround(glyph.Uv.Height * size));
    };
    const glm::ivec4 before = pixelRect(font->GetGlyph(U'E', 40));
    EXPECT_EQ(Font::Atlas()->Width(), Font::InitialAtlasSize);
    // Both counters are taken after the small glyph is in, so the changes checked below come from
    // the large letters alone.
    const std::uint64_t generation = Font::Generation();
    const std::uint64_t startOvers = Font::StartOvers();

    // Letters of 120 pixels: more than the first size holds, far less than the largest.
    for (char32_t c = U'A'; c <= U'Z'; ++c) font->GetGlyph(c, 120);
    EXPECT_GT(Font::AtlasSize(), Font::InitialAtlasSize);
    EXPECT_LT(Font::AtlasSize(), Font::MaxAtlasSize);
    EXPECT_EQ(Font::Atlas()->Width(), Font::AtlasSize()) << "the one atlas texture grew";
    EXPECT_GT(Font::Generation(), generation) << "texts lay out again with the new coordinates";
    EXPECT_EQ(Font::StartOvers(), startOvers) << "nothing was wiped";

    const Glyph& kept = font->GetGlyph(U'E', 40);
    EXPECT_EQ(pixelRect(kept), before) << "the glyph stayed where it was, its coordinates follow the size";
    const auto& atlas = *Font::Atlas();
    // Equal coordinates do not prove that the pixels came along when the atlas grew. More than a
    // quarter of the E's rectangle must therefore still hold ink.
    int ink = 0;
    for (int y = before.y; y < before.y + before.w; ++y)
        for (int x = before.x; x < before.x + before.z; ++x)
            ink += atlas.Pixels()[static_cast<std::size_t>(y * atlas.Width() + x)] > 0 ? 1 : 0;
    EXPECT_GT(ink, before.z * before.w / 4);
}

TEST_F(UiTest, AFullGlyphAtlasStartsOverAtMostOnceAFrameAndSettles) {
    LogCapture log;
    Text& small = BoxWith<Text>("small", canvas.Transform(), 0, 0, 400, 100);
    small.SetText("Exit");
    Text& huge = BoxWith<Text>("huge", canvas.Transform(), 0, 0, 1e6f, 400);
    huge.SetFontSize(256);
    huge.SetWrap(TextWrap::Overflow);
    // Some 230 letters (Latin, Greek, Cyrillic) of 256 pixels: more than the whole atlas holds.
    std::string letters;
    auto append = [&letters](char32_t from, char32_t to) {
        for (char32_t c = from; c <= to; ++c) {
            if (c < 0x80) {
                letters += static_cast<char>(c);
            } else {
                letters += static_cast<char>(0xC0 | (c >> 6));
                letters += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    };
    append(U'A', U'Z');
    append(U'a', U'z');
    append(0xC0, 0xFF);
    append(0x391, 0x3A9);
    append(0x3B1, 0x3C9);
    append(0x410, 0x44F);
    huge.SetText(letters);

    render::DrawList2D list;
    auto paint = [&] {
        list.Clear();
        small.Populate(list, 1.0f, 1.0f);
        huge.Populate(list, 1.0f, 1.0f);
        Frame();
    };
    const std::uint64_t before = Font::StartOvers();
    paint();
    EXPECT_EQ(Font::StartOvers(), before + 1); // once in the frame, however much is missing
    EXPECT_EQ(Font::AtlasSize(), Font::MaxAtlasSize) << "it grew as far as it may first";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font atlas full"));
    paint(); // the small text lays itself out again: the second start-over
    const std::uint64_t settled = Font::Generation();
    paint();
    paint();
    EXPECT_EQ(Font::Generation(), settled);

    // The small text's glyphs are in the atlas as it is now: where each quad samples, it has ink.
    list.Clear();
    small.Populate(list, 1.0f, 1.0f);
    ASSERT_EQ(list.Vertices().size(), 4u * 4u);
    const auto& atlas = *Font::Atlas();
    for (std::size_t q = 0; q < 4; ++q) {
        const glm::vec2 uv = (list.Vertices()[q * 4].Uv + list.Vertices()[q * 4 + 2].Uv) * 0.5f;
        int ink = 0;
        const int cx = static_cast<int>(uv.x * static_cast<float>(atlas.Width())),
                  cy = static_cast<int>((1.0f - uv.y) * static_cast<float>(atlas.Height()));
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                ink += atlas.Pixels()[static_cast<std::size_t>((cy + dy) * atlas.Width() + (cx + dx))] > 0 ? 1 : 0;
        EXPECT_GT(ink, 0) << "glyph " << q;
    }
}

} // namespace
} // namespace engine::ui::testing

namespace engine::ui::testing {
namespace {

// A text painted before one that makes the glyph atlas start over still draws: its quads
// sample ink in the atlas as the frame leaves it (the settings panel's words vanished for the
// frame in which the panel's last label needed room).
TEST_F(UiTest, TextsPaintedBeforeTheAtlasMovesAreLaidOutAgainInTheSameFrame) {
    LogCapture log; // filling the atlas leaves glyphs out: an expected error line
    Text& small = BoxWith<Text>("small", canvas.Transform(), 0, 0, 400, 100);
    Text& big = BoxWith<Text>("big", canvas.Transform(), 0, 100, 1e6f, 400);
    big.SetWrap(TextWrap::Overflow);
    auto lettersOf = [](std::initializer_list<char32_t> runs) { // 26 letters from each start
        std::string text;
        for (char32_t start : runs)
            for (char32_t c = start; c < start + 26; ++c) {
                if (c < 0x80) {
                    text += static_cast<char>(c);
                } else {
                    text += static_cast<char>(0xC0 | (c >> 6));
                    text += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
        return text;
    };
    UiRenderer renderer;
    render::DrawList2D list;
    // First a full atlas at its largest, whatever earlier tests left: letters of 251 pixels.
    big.SetFontSize(251);
    big.SetText(lettersOf({U'A', U'a', 0xC0, 0x391, 0x410, 0x430}));
    renderer.Paint(runtime, list);
    ASSERT_EQ(Font::AtlasSize(), Font::MaxAtlasSize);
    // The atlas starts over at most once a frame: the next paint is in a later frame.
    Frame();

    small.SetText("Exit");
    big.SetFontSize(240); // room for these only once the atlas starts over, then plenty
    big.SetText(lettersOf({U'A', U'a'}));
    list.Clear();
    list.AddRect({0, 0, 5, 5}, render::Color(1, 0, 0, 1)); // another painter's part stays
    const std::uint64_t startOvers = Font::StartOvers();
    renderer.Paint(runtime, list);
    ASSERT_EQ(Font::StartOvers(), startOvers + 1) << "the big text started the atlas over after Exit was painted";
    EXPECT_EQ(renderer.GraphicsDrawn(), 2u);
    const auto v = list.Vertices();
    ASSERT_GE(v.size(), 4u + 4u * 4u);
    EXPECT_EQ(list.Batches()[0].Texture, nullptr) << "the part before the painter is kept as it was";
    EXPECT_EQ(v[0].Tint.r, 1.0f);

    const auto& atlas = *Font::Atlas();
    for (std::size_t q = 1; q <= 4; ++q) { // the four letters of "Exit", after the red square
        const glm::vec2 uv = (v[q * 4].Uv + v[q * 4 + 2].Uv) * 0.5f;
        const int cx = static_cast<int>(uv.x * static_cast<float>(atlas.Width())),
                  cy = static_cast<int>((1.0f - uv.y) * static_cast<float>(atlas.Height()));
        int ink = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                ink += atlas.Pixels()[static_cast<std::size_t>((cy + dy) * atlas.Width() + (cx + dx))] > 0 ? 1 : 0;
        EXPECT_GT(ink, 0) << "glyph " << q << " of Exit samples where its glyph is";
    }
}

} // namespace
} // namespace engine::ui::testing
