#pragma once
// Clips the drawing of its object's subtree to its rectangle (its screen-aligned bounds) and
// keeps pointers outside the rectangle from hitting anything in the subtree.
#include "engine/runtime/Component.hpp"

namespace engine::ui {

class RectMask2D : public Component {
public:
    RectMask2D() = default;
    ~RectMask2D() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const engine::GameObject* _indexedOn = nullptr;
};

} // namespace engine::ui
