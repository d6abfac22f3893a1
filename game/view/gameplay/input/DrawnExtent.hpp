#pragma once
// DrawnExtent: where an object's look stands on screen, measured from what is drawn (every active
// mesh renderer under it, whatever the shape, its scale and its animation now), for the tools and
// tests that check the layout (the run report, the screen-layout tests). A measuring aid: it
// allocates and is not meant for a per-frame game path.
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/Rect.hpp"

#include <optional>

namespace zem::quellar::view {

class DrawnExtent {
public:
    // The screen-aligned bounds of `object`'s drawn meshes as `camera` shows them, in window points
    // (top-left origin, see WindowPoints); empty when nothing under it is drawn.
    static std::optional<engine::Rect> WindowRect(const engine::render::Camera& camera,
                                                  const engine::GameObject& object);
};

} // namespace zem::quellar::view
