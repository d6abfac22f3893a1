/*
 * Arrange walks the active children twice: first to count them and add up their sizes along the
 * run, then to size and place each one. The starting cursor comes from the first pass, so both
 * passes must skip the same children. OnEnable and LateUpdate run it, and SetIfChanged writes only
 * the values that differ.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"

#include <cmath>

namespace engine::ui {

namespace {
void SetIfChanged(engine::RectTransform& rect, const glm::vec2& position, const glm::vec2& size) {
    // Both anchors at zero make the size delta the size itself, and the anchored position the
    // pivot's distance from the parent's lower-left corner.
    const glm::vec2 zero{0.0f};
    if (rect.AnchorMin() != zero) rect.SetAnchorMin(zero);
    if (rect.AnchorMax() != zero) rect.SetAnchorMax(zero);
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    if (rect.AnchoredPosition() != position) rect.SetAnchoredPosition(position);
}
} // namespace

void LayoutGroup::OnEnable() {
    Arrange();
}

void LayoutGroup::LateUpdate() {
    // Cheap when nothing moved: every set below compares first.
    Arrange();
}

void LayoutGroup::Arrange() {
    auto* own = dynamic_cast<engine::RectTransform*>(&Transform());
    if (own == nullptr) return;
    const engine::Rect rect = own->GetRect();
    const bool horizontal = _axis == LayoutAxis::Horizontal;
    const float innerWidth = std::max(0.0f, rect.Width - _padding.Left - _padding.Right);
    const float innerHeight = std::max(0.0f, rect.Height - _padding.Top - _padding.Bottom);
    const float mainSpace = horizontal ? innerWidth : innerHeight;
    const float crossSpace = horizontal ? innerHeight : innerWidth;
    const bool controlMain = horizontal ? _controlWidth : _controlHeight;
    const bool expandMain = horizontal ? _expandWidth : _expandHeight;
    const bool controlCross = horizontal ? _controlHeight : _controlWidth;
    const bool expandCross = horizontal ? _expandHeight : _expandWidth;

    // The children taking part and their sizes along the run.
    engine::Transform& transform = Transform();
    std::size_t count = 0;
    float ownTotal = 0.0f;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(&transform.GetChild(i));
        if (child == nullptr || !child->GameObject().ActiveSelf()) continue;
        ++count;
        ownTotal += child->GetRect().Size()[horizontal ? 0 : 1];
    }
    // Besides having nothing to place, a count of 0 would wrap the unsigned count - 1 below and
    // divide by zero.
    if (count == 0) return;
    const float gaps = _spacing * static_cast<float>(count - 1);
    // An inner width of 300 with 3 children and a spacing of 15 gives gaps of 30 and a share of 90
    // each.
    const float shared = std::max(0.0f, (mainSpace - gaps) / static_cast<float>(count));
    const bool equalShare = controlMain && expandMain;
    const float total = (equalShare ? shared * static_cast<float>(count) : ownTotal) + gaps;

    // Relies on the anchors being numbered row by row from the top, three to a row: value 5 is row
    // 1, column 2, so alignX is 1 and alignY 0.5.
    const int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    const float alignX = static_cast<float>(column) * 0.5f; // 0 left, 1 right
    const float alignY = 1.0f - static_cast<float>(row) * 0.5f; // 1 top, 0 bottom
    const float mainAlign = horizontal ? alignX : 1.0f - alignY; // along the run from its start
    const float crossAlign = horizontal ? alignY : alignX; // across, from bottom / left
    // Negative when the children need more than the space: centred, a total of 140 in 100 starts
    // at -20 and overhangs both ends equally.
    float cursor = (mainSpace - total) * mainAlign;

    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(&transform.GetChild(i));
        if (child == nullptr || !child->GameObject().ActiveSelf()) continue;
        const glm::vec2 current = child->GetRect().Size();
        glm::vec2 size = current;
        // These two refer into size, so assigning to them changes the size applied below.
        float& main = size[horizontal ? 0 : 1];
        float& cross = size[horizontal ? 1 : 0];
        if (equalShare) main = shared;
        if (controlCross && expandCross) cross = crossSpace;
        const float crossOffset = (crossSpace - cross) * crossAlign;
        glm::vec2 lowerLeft;
        if (horizontal) {
            lowerLeft = {_padding.Left + cursor, _padding.Bottom + crossOffset};
        } else {
            // Columns run downwards from the top.
            lowerLeft = {_padding.Left + crossOffset, rect.Height - _padding.Top - cursor - main};
        }
        cursor += main + _spacing;
        // A child anchored at the lower-left corner: its pivot sits `size * pivot` above it.
        SetIfChanged(*child, lowerLeft + size * child->Pivot(), size);
    }
}

} // namespace engine::ui
