// ElementHandler: which element each button stands for and shows, the stepping of the current
// button, the hidden picture for None, and the strip mirrored to either edge.
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Placement.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"
#include "game/view/ui/common/ElementGlyph.hpp"

#include <gtest/gtest.h>

#include <array>

namespace zem::quellar::view {
namespace {

using model::data::EElementalType;
using model::remote::EElementsSide;

// Builds an element strip by hand on a 1080 by 1920 screen and checks what its buttons select,
// what they draw and where they sit. This helper hangs a rectangle on its parent's lower right
// corner, so an offset of -36 leaves 36 pixels to the right edge. The fixture wires the parts into
// the handler before it picks a side and runs a frame; the tests then change the element or the
// side and read the handler, the sprites and the screen rectangles. The glyph shapes are tested
// apart, without the strip.
engine::RectTransform& Corner(engine::Transform& parent, const char* name, glm::vec2 fromRight, glm::vec2 size) {
    return engine::ui::Place(engine::GameObject::CreateUI(name, &parent), {1.0f, 0.0f}, size, fromRight, {1.0f, 0.0f});
}

class ElementHandlerTest : public ::testing::Test {
protected:
    ElementHandlerTest() {
        // The screen size is static and shared by the whole process, so it is set before the
        // canvas is built and put back in the destructor.
        engine::render::Screen::SetSize(1080, 1920);
        engine::GameObject& canvasObject = engine::GameObject::CreateUI("Canvas");
        canvasObject.AddComponent<engine::ui::Canvas>();
        engine::GameObject& strip = engine::GameObject::CreateUI("ElementsPanel", &canvasObject.Transform());
        handler = &strip.AddComponent<ElementHandler>();
        handler->ElementsPanel = strip.GetComponent<engine::RectTransform>();
        handler->SelectedPanel = &Corner(strip.Transform(), "SelectedPanel", {-36.0f, 44.0f}, {250.0f, 250.0f});
        // Addresses of the handler's own pointer fields, so that the loop below can fill them by
        // index.
        engine::ui::Button** buttons[3] = {&handler->FirstButton, &handler->SecondButton, &handler->ThirdButton};
        engine::ui::Image** glyphs[3] = {&handler->FirstButtonGlyph, &handler->SecondButtonGlyph,
                                         &handler->ThirdButtonGlyph};
        for (int i = 0; i < 3; ++i) {
            // The right edges lie 60, 260 and 460 pixels from the strip's right edge; at 164 wide
            // the buttons are 36 apart.
            auto& rect = Corner(strip.Transform(), "Button", {-60.0f - 200.0f * static_cast<float>(i), 340.0f},
                                {164.0f, 164.0f});
            *buttons[i] = &rect.GameObject().AddComponent<engine::ui::Button>();
            *glyphs[i] = &engine::GameObject::CreateUI("Glyph", &rect).AddComponent<engine::ui::Image>();
        }
        handler->SelectedElement =
            &engine::GameObject::CreateUI("Picture", handler->SelectedPanel).AddComponent<engine::ui::Image>();
        handler->SelectedGlyph =
            &engine::GameObject::CreateUI("Glyph", handler->SelectedPanel).AddComponent<engine::ui::Image>();
        // Comes after the wiring, because the side decides where these rectangles go.
        handler->SetElementsSide(EElementsSide::Right);
        runtime.RunFrames(1, 1.0 / 60.0);
    }
    // Without this, tests that run later in the same process would inherit the portrait size.
    ~ElementHandlerTest() override {
        engine::render::Screen::SetSize(engine::render::Screen::DefaultWidth, engine::render::Screen::DefaultHeight);
    }

    // As a member it exists before the constructor body creates objects and outlives the
    // destructor body.
    engine::Runtime runtime;
    // Points at a component of the strip object; the fixture does not own it.
    ElementHandler* handler = nullptr;
};

TEST_F(ElementHandlerTest, TheThreeButtonsStandForTheOtherElementsInAscendingOrderAndShowThem) {
    // One row of the table: the current element, what buttons 1 to 3 then stand for, and the
    // element that stepping leads to.
    struct Case {
        EElementalType Current;
        std::array<EElementalType, 3> Buttons;
        EElementalType Next;
    };
    // The order is Water, Fire, Earth, Air. The buttons take it with the current element left out,
    // and stepping goes round it: Earth leaves Water, Fire and Air and steps to Air, while Air
    // steps back to Water. None shares its buttons with Water but steps to Water.
    const Case cases[] = {
        {EElementalType::None,
         {EElementalType::Fire, EElementalType::Earth, EElementalType::Air},
         EElementalType::Water},
        {EElementalType::Water,
         {EElementalType::Fire, EElementalType::Earth, EElementalType::Air},
         EElementalType::Fire},
        {EElementalType::Fire,
         {EElementalType::Water, EElementalType::Earth, EElementalType::Air},
         EElementalType::Earth},
        {EElementalType::Earth,
         {EElementalType::Water, EElementalType::Fire, EElementalType::Air},
         EElementalType::Air},
        {EElementalType::Air,
         {EElementalType::Water, EElementalType::Fire, EElementalType::Earth},
         EElementalType::Water},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Current));
        handler->SetSelectedElement(c.Current);
        EXPECT_EQ(handler->SelectedElementType(), c.Current);
        // Only asks: the button checks below still expect the elements that belong to the current
        // one.
        EXPECT_EQ(handler->GetNextSelection(), c.Next);
        engine::ui::Image* glyphs[3] = {handler->FirstButtonGlyph, handler->SecondButtonGlyph,
                                        handler->ThirdButtonGlyph};
        // Buttons are numbered from 1, the arrays from 0.
        for (int n = 1; n <= 3; ++n) {
            // What a button does and what it shows agree.
            const auto wanted = c.Buttons[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(handler->GetSelectionForButton(n), wanted) << "button " << n;
            EXPECT_EQ(handler->ButtonElement(n), wanted) << "button " << n;
            // Sprites are compared by identity, which works because the same glyph gives the same
            // sprite again.
            EXPECT_EQ(glyphs[n - 1]->GetSprite(), ElementGlyph::Sprite(ElementGlyph::For(wanted)));
        }
        // With None there is nothing to picture, so the image is switched off; the other four
        // elements switch it back on.
        EXPECT_EQ(handler->SelectedElement->GameObject().ActiveSelf(), c.Current != EElementalType::None);
    }
}

TEST_F(ElementHandlerTest, TheStripMovesToEitherEdgeAndItsButtonsKeepTheirDistanceFromThatEdge) {
    const auto screenRect = [](const engine::RectTransform& rect) {
        return engine::ui::RectTransformUtility::ScreenRect(rect);
    };
    // These references stay live and give new rectangles after each change of side, whereas the
    // rectangles measured below are copies from the right-hand layout.
    const engine::RectTransform& selected = *handler->SelectedPanel;
    const engine::RectTransform& third = *handler->ThirdButton->GameObject().GetComponent<engine::RectTransform>();
    const engine::Rect selectedRight = screenRect(selected), thirdRight = screenRect(third);
    const engine::Rect strip = screenRect(*handler->ElementsPanel);
    // The strip takes the last 38 % of the width: it starts at 669.6 and is 410.4 wide, ending at
    // 1080.
    EXPECT_NEAR(strip.X, 0.62f * 1080.0f, 0.5f);
    EXPECT_NEAR(strip.Width, 0.38f * 1080.0f, 0.5f);
    EXPECT_NEAR(1080.0f - (selectedRight.X + selectedRight.Width), 36.0f, 0.01f);

    handler->SetElementsSide(EElementsSide::Left);
    const engine::Rect stripLeft = screenRect(*handler->ElementsPanel);
    EXPECT_NEAR(stripLeft.X, 0.0f, 0.01f);
    EXPECT_NEAR(stripLeft.Width, 0.38f * 1080.0f, 0.5f);
    EXPECT_NEAR(stripLeft.Height, 1920.0f, 0.5f);
    const engine::Rect selectedLeft = screenRect(selected), thirdLeft = screenRect(third);
    EXPECT_NEAR(selectedLeft.X, 36.0f, 0.01f);
    // Mirroring is horizontal only, so the height above the bottom edge stays.
    EXPECT_NEAR(selectedLeft.Y, selectedRight.Y, 0.01f);
    // On the right the third button ends at 1080 - 460 = 620, so on the left it must begin at 460.
    EXPECT_NEAR(thirdLeft.X, 1080.0f - (thirdRight.X + thirdRight.Width), 0.01f);
    EXPECT_EQ(selectedLeft.Size(), selectedRight.Size());

    handler->SetElementsSide(EElementsSide::Right);
    // Compared exactly: going to the left and back must leave no drift in position or size.
    EXPECT_EQ(screenRect(selected), selectedRight);
    EXPECT_EQ(screenRect(third), thirdRight);
}

TEST(ElementGlyphTest, EachElementHasItsOwnShapeAndTheOthersNone) {
    using EG = EElementGlyph;
    EXPECT_EQ(ElementGlyph::For(EElementalType::Water), EG::Drop);
    EXPECT_EQ(ElementGlyph::For(EElementalType::Fire), EG::Triangle);
    EXPECT_EQ(ElementGlyph::For(EElementalType::Earth), EG::Square);
    EXPECT_EQ(ElementGlyph::For(EElementalType::Air), EG::Ring);
    for (EElementalType none : {EElementalType::None, EElementalType::Combined, EElementalType::Dark})
        EXPECT_EQ(ElementGlyph::For(none), EG::None);
    // The shapes differ where a player looks: the ring is hollow, the drop pointed, the
    // triangle empty in its upper corners, the square full there.
    EXPECT_FALSE(ElementGlyph::Contains(EG::Ring, {0.0f, 0.0f}));
    // Together with the hollow centre this puts the ring's band out near the edge.
    EXPECT_TRUE(ElementGlyph::Contains(EG::Ring, {0.64f, 0.0f}));
    EXPECT_TRUE(ElementGlyph::Contains(EG::Drop, {0.0f, 0.8f}));
    // Lower than the tip but off to the side, where the drop has already narrowed.
    EXPECT_FALSE(ElementGlyph::Contains(EG::Drop, {0.4f, 0.6f}));
    EXPECT_TRUE(ElementGlyph::Contains(EG::Square, {0.65f, 0.65f}));
    // The same point that the square contains, so this corner tells the two shapes apart.
    EXPECT_FALSE(ElementGlyph::Contains(EG::Triangle, {0.65f, 0.65f}));
    EXPECT_TRUE(ElementGlyph::Contains(EG::Triangle, {0.0f, 0.0f}));
    EXPECT_TRUE(ElementGlyph::Outline(EG::None).empty());
    // Made once per glyph and size.
    EXPECT_EQ(ElementGlyph::Sprite(EG::Drop, 64), ElementGlyph::Sprite(EG::Drop, 64));
    // The size is the same and only the glyph differs, so a cache that looked at the size alone
    // would fail here.
    EXPECT_NE(ElementGlyph::Sprite(EG::Drop, 64), ElementGlyph::Sprite(EG::Ring, 64));
}

} // namespace
} // namespace zem::quellar::view
