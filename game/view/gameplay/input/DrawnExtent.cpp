/*
 * Projects the world bounds of each enabled renderer that has a mesh into window points and grows
 * one rectangle around them all. The result encloses the bounding boxes rather than the meshes
 * themselves, so it can be somewhat larger than the visible shape.
 */
#include "game/view/gameplay/input/DrawnExtent.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/GameObject.hpp"
#include "game/view/gameplay/input/WindowPoints.hpp"

#include <algorithm>
#include <limits>

namespace zem::quellar::view {

std::optional<engine::Rect> DrawnExtent::WindowRect(const engine::render::Camera& camera,
                                                    const engine::GameObject& object) {
    // The inverted limits let the first point replace both; lowest() is used because min() is the
    // smallest positive float.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const engine::render::MeshRenderer* renderer :
         object.GetComponentsInChildren<engine::render::MeshRenderer>()) {
        if (!renderer->Enabled() || renderer->DrawnMesh() == nullptr) continue;
        const engine::render::Bounds bounds = renderer->WorldBounds();
        const glm::vec3 min = bounds.Min();
        const glm::vec3 max = bounds.Max();
        // All eight corners: the camera may look at the shaft at an angle.
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit picks min or max on one axis: corner 5 (binary 101) is max.x, min.y, max.z.
            const glm::vec3 world((corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                                  (corner & 4) != 0 ? max.z : min.z);
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            const glm::vec2 point = WindowPoints::FromScreen({screen.x, screen.y});
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        any = true;
    }
    if (!any) return std::nullopt;
    return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace zem::quellar::view
