#pragma once
// A Transform laid out in its parent's rectangle: anchors (fractions of the parent's rectangle),
// a pivot (fraction of its own rectangle), the pivot's offset from the anchors and the size
// beyond the anchors' span. The local position's x and y follow from these and the parent's
// rectangle and are kept up to date when any of them changes.
#include "engine/runtime/Rect.hpp"
#include "engine/runtime/Transform.hpp"

#include <glm/glm.hpp>

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;

    const glm::vec2& AnchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(const glm::vec2& anchor);
    const glm::vec2& AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(const glm::vec2& anchor);
    const glm::vec2& Pivot() const noexcept { return _pivot; }
    // Changing the pivot keeps anchoredPosition and sizeDelta (the rectangle moves around it).
    void SetPivot(const glm::vec2& pivot);
    // Offset of the pivot from the anchors' reference point (the pivot-weighted point between them).
    const glm::vec2& AnchoredPosition() const noexcept { return _anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& position);
    // Size added to the span of the anchors (the full size when both anchors coincide).
    const glm::vec2& SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& size);
    // Lower-left corner relative to the lower-left anchor.
    glm::vec2 OffsetMin() const noexcept;
    void SetOffsetMin(const glm::vec2& offset);
    // Upper-right corner relative to the upper-right anchor.
    glm::vec2 OffsetMax() const noexcept;
    void SetOffsetMax(const glm::vec2& offset);

    // Sets the size along one axis (0: x, 1: y) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in this transform's own local space (the pivot is at the origin).
    Rect GetRect() const;
    // The parent's rectangle in the parent's local space; a RectTransform without a
    // RectTransform parent treats its parent as a zero-size rectangle at the origin.
    Rect ParentRect() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;

protected:
    void OnParentChanged(bool worldPositionStays) override;
    void OnLocalPositionSet() override;

private:
    friend class engine::GameObject;
    // Recomputes local x/y from the layout data, then the same for child RectTransforms.
    void ApplyLayout();
    // The parent-space point the anchored position is measured from.
    glm::vec2 AnchorReference() const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
};

} // namespace engine
