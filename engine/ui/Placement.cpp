/*
 * Maps each placement onto anchors, where equal anchors make the size delta the full size and
 * split anchors make the rectangle follow its parent.
 */
#include "engine/ui/Placement.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"

namespace engine::ui {

RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, glm::vec2 pivot) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

RectTransform& Stretch(GameObject& object, float inset) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin({inset, inset});
    // The maximum offset is negative because it is measured from the parent's upper-right corner
    // inwards.
    rect.SetOffsetMax({-inset, -inset});
    return rect;
}

} // namespace engine::ui
