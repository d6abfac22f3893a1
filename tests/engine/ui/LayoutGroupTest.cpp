// Rows and columns of children in sibling order.
#include "UiTestSupport.hpp"

#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransformUtility.hpp"

#include <string>
#include <vector>

namespace engine::ui::testing {
namespace {

class LayoutGroupTest : public UiTest {
protected:
    std::vector<RectTransform*> Children(RectTransform& parent, int count, float w, float h) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i) {
            std::string name = "child ";
            name += std::to_string(i);
            out.push_back(&Box(name, parent, 0, 0, w, h));
        }
        return out;
    }
    static Rect ScreenOf(RectTransform* rect) { return RectTransformUtility::ScreenRect(*rect); }
};

TEST_F(LayoutGroupTest, ARowSharesItsWidthAndFollowsSiblingOrder) {
    RectTransform& panel = Box("buttons", canvas.Transform(), 100, 100, 640, 120);
    std::vector<RectTransform*> buttons = Children(panel, 3, 50, 50);
    auto& row = panel.GameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({20, 20, 10, 10});
    row.SetSpacing(30);
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    Frame();
    // (640 - 40 padding - 60 spacing) / 3 = 180 wide, 100 high.
    EXPECT_EQ(ScreenOf(buttons[0]), (Rect{120, 110, 180, 100}));
    EXPECT_EQ(ScreenOf(buttons[1]), (Rect{330, 110, 180, 100}));
    EXPECT_EQ(ScreenOf(buttons[2]), (Rect{540, 110, 180, 100}));

    // A reused button moved to the end, another one hidden: the row follows at the next frame.
    buttons[0]->SetAsLastSibling();
    buttons[1]->GameObject().SetActive(false);
    Frame();
    EXPECT_EQ(ScreenOf(buttons[2]), (Rect{120, 110, 285, 100}));
    EXPECT_EQ(ScreenOf(buttons[0]), (Rect{435, 110, 285, 100}));
}

TEST_F(LayoutGroupTest, AColumnRunsDownwardsAndAlignsChildrenThatKeepTheirSize) {
    RectTransform& panel = Box("list", canvas.Transform(), 0, 0, 400, 400);
    std::vector<RectTransform*> items = Children(panel, 2, 100, 50);
    items[1]->SetPivot({0.5f, 0.5f}); // a pivot of its own does not move it
    auto& column = panel.GameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetChildAlignment(TextAnchor::MiddleCenter);
    column.Arrange();
    // 110 units of children in 400: 145 free above and below; centred across.
    EXPECT_EQ(ScreenOf(items[0]), (Rect{150, 205, 100, 50}));
    EXPECT_EQ(ScreenOf(items[1]), (Rect{150, 145, 100, 50}));

    column.SetChildAlignment(TextAnchor::UpperRight);
    column.SetChildControlWidth(true); // expanding across: full width
    column.Arrange();
    EXPECT_EQ(ScreenOf(items[0]), (Rect{0, 350, 400, 50}));
    EXPECT_EQ(ScreenOf(items[1]), (Rect{0, 290, 400, 50}));
}

} // namespace
} // namespace engine::ui::testing
