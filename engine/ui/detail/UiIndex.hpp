#pragma once
// Which UI components each object has: the enabled Graphics, CanvasGroups and RectMask2Ds,
// registered by the components themselves as they are enabled and disabled. Hit testing and
// painting walk whole canvases every frame, and asking each component "are you a Graphic?"
// with dynamic_cast costs more than the walk itself; a lookup here costs one hash probe.
// Registration allocates; lookups do not. Main thread only.
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"

#include <vector>

namespace engine::ui::detail {

struct UiParts {
    std::vector<Graphic*> Graphics; // in the order they were enabled
    std::vector<CanvasGroup*> Groups; // enabled groups
    RectMask2D* Mask = nullptr; // an enabled mask
    bool Empty() const noexcept { return Graphics.empty() && Groups.empty() && Mask == nullptr; }
};

class UiIndex {
public:
    // The parts of `object`, or nullptr when it has none.
    static const UiParts* Find(const engine::GameObject& object);

    static void Add(const engine::GameObject& object, Graphic& graphic);
    static void Remove(const engine::GameObject& object, Graphic& graphic);
    static void Add(const engine::GameObject& object, CanvasGroup& group);
    static void Remove(const engine::GameObject& object, CanvasGroup& group);
    static void Add(const engine::GameObject& object, RectMask2D& mask);
    static void Remove(const engine::GameObject& object, RectMask2D& mask);
};

} // namespace engine::ui::detail
