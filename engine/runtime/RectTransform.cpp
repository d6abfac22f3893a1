/*
 * Converts between layout data (anchors, pivot, offset, size) and the local position. The setters
 * store a value and call ApplyLayout, which places this transform and then its RectTransform
 * descendants; OnLocalPositionSet goes the other way and derives the offset from the position.
 * Rectangles are not cached: GetRect asks the parent for its own, up the chain.
 */
#include "engine/runtime/RectTransform.hpp"

namespace engine {

Rect RectTransform::ParentRect() const {
    if (auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    // With a parent 200 wide, anchors 0 to 1 and a size delta of -20, the width is 180; pivot 0.5
    // then puts X at -90.
    const glm::vec2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const glm::vec2 low = parent.Min() + parent.Size() * _anchorMin;
    const glm::vec2 high = parent.Min() + parent.Size() * _anchorMax;
    // For a parent spanning -100 to 100 with anchors 0.25 and 0.75, low is -50 and high 50, so
    // pivot 0.5 gives 0.
    return low + (high - low) * _pivot;
}

void RectTransform::ApplyLayout() {
    const glm::vec2 pivotInParent = AnchorReference() + _anchoredPosition;
    const glm::vec3& local = LocalPosition();
    SetLocalPositionRaw({pivotInParent.x, pivotInParent.y, local.z});
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        // Children depend on this rectangle, so they are laid out again. A plain Transform child
        // ends the descent on its branch.
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i))) child->ApplyLayout();
    }
}

void RectTransform::OnLocalPositionSet() {
    const glm::vec3& local = LocalPosition();
    _anchoredPosition = glm::vec2(local.x, local.y) - AnchorReference();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    // The local position stands and the offset is derived from it; otherwise the offset stands and
    // the position follows.
    if (worldPositionStays)
        OnLocalPositionSet();
    else
        ApplyLayout();
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor) {
    _anchorMin = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(const glm::vec2& anchor) {
    _anchorMax = anchor;
    ApplyLayout();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    _pivot = pivot;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    _anchoredPosition = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(const glm::vec2& size) {
    _sizeDelta = size;
    ApplyLayout();
}

glm::vec2 RectTransform::OffsetMin() const noexcept {
    return _anchoredPosition - _sizeDelta * _pivot;
}

glm::vec2 RectTransform::OffsetMax() const noexcept {
    return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
    const glm::vec2 change = offset - OffsetMin();
    _sizeDelta -= change;
    // Keeps the opposite corner still. With pivot 0.5, size 100 and position 0, moving the minimum
    // from -50 to -30 gives size 80 and position 10, so the maximum stays at 50.
    _anchoredPosition += change * (glm::vec2(1.0f) - _pivot);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
    const glm::vec2 change = offset - OffsetMax();
    _sizeDelta += change;
    // Mirror case: weighting by the pivot keeps OffsetMin unchanged.
    _anchoredPosition += change * _pivot;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Another axis would index outside the two-component vectors.
    if (axis != 0 && axis != 1) return;
    const Rect parent = ParentRect();
    // Takes off what the anchors already span: for size 150, a parent 200 wide and anchors 0 to
    // 0.5, the delta is 50.
    _sizeDelta[axis] = size - parent.Size()[axis] * (_anchorMax[axis] - _anchorMin[axis]);
    ApplyLayout();
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    const Rect rect = GetRect();
    corners[0] = TransformPoint({rect.X, rect.Y, 0.0f});
    corners[1] = TransformPoint({rect.X, rect.Y + rect.Height, 0.0f});
    corners[2] = TransformPoint({rect.X + rect.Width, rect.Y + rect.Height, 0.0f});
    corners[3] = TransformPoint({rect.X + rect.Width, rect.Y, 0.0f});
}

} // namespace engine
