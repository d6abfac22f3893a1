#pragma once
// Lays the active children of its object out in a row (Horizontal) or a column (Vertical, first
// child at the top), in sibling order, inside the padding, with Spacing between them. The run is
// placed in the free space by ChildAlignment. With ChildControlWidth/Height the group sets the
// children's size on that axis: along the row it shares the space equally when ChildForceExpand
// is on for that axis (else the child keeps its size); across the row it fills the height (or
// width) when ChildForceExpand is on for it. Children get anchors at the parent's lower-left
// corner; their pivots are kept.
//
// The group arranges at every LateUpdate (changing only what moved) and at once through
// Arrange(), so a popup that adds buttons in a frame shows them in place that frame. Arranging
// allocates nothing.
#include "engine/runtime/Component.hpp"
#include "engine/ui/Text.hpp"

#include <cstdint>

namespace engine::ui {

enum class LayoutAxis : std::uint8_t { Horizontal, Vertical };

struct Padding {
    float Left = 0.0f, Right = 0.0f, Top = 0.0f, Bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    explicit LayoutGroup(LayoutAxis axis = LayoutAxis::Horizontal) : _axis(axis) {}

    void OnEnable() override;
    void LateUpdate() override;

    LayoutAxis Axis() const noexcept { return _axis; }
    void SetAxis(LayoutAxis axis) noexcept { _axis = axis; }
    const struct Padding& GetPadding() const noexcept { return _padding; }
    void SetPadding(const struct Padding& padding) noexcept { _padding = padding; }
    float Spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing) noexcept { _spacing = spacing; }
    TextAnchor ChildAlignment() const noexcept { return _alignment; }
    void SetChildAlignment(TextAnchor alignment) noexcept { _alignment = alignment; }
    bool ChildControlWidth() const noexcept { return _controlWidth; }
    void SetChildControlWidth(bool control) noexcept { _controlWidth = control; }
    bool ChildControlHeight() const noexcept { return _controlHeight; }
    void SetChildControlHeight(bool control) noexcept { _controlHeight = control; }
    bool ChildForceExpandWidth() const noexcept { return _expandWidth; }
    void SetChildForceExpandWidth(bool expand) noexcept { _expandWidth = expand; }
    bool ChildForceExpandHeight() const noexcept { return _expandHeight; }
    void SetChildForceExpandHeight(bool expand) noexcept { _expandHeight = expand; }

    // Places the children now.
    void Arrange();

private:
    LayoutAxis _axis;
    struct Padding _padding;
    float _spacing = 0.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _expandWidth = true;
    bool _expandHeight = true;
};

// A LayoutGroup for rows.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(LayoutAxis::Horizontal) {}
};

// A LayoutGroup for columns.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(LayoutAxis::Vertical) {}
};

} // namespace engine::ui
