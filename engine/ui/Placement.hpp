#pragma once
// The two placements that screens are laid out with: a rectangle of a fixed size anchored at one
// point of its parent, and a rectangle that fills its parent. Both give `object` a RectTransform
// when it has none and return it.
#include "engine/runtime/Fwd.hpp"

#include <glm/glm.hpp>

namespace engine::ui {

// A rectangle of `size` whose `pivot` stands at `anchor` of the parent, moved by `offset`.
RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f},
                     glm::vec2 pivot = {0.5f, 0.5f});
// Fills the parent, inset by `inset` on every side.
RectTransform& Stretch(GameObject& object, float inset = 0.0f);

} // namespace engine::ui
