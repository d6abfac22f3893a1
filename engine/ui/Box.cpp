/*
 * Creates the UI object and leaves its placement to Place, giving both anchors and pivot as zero.
 */
#include "engine/ui/Box.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/ui/Placement.hpp"

namespace engine::ui {

RectTransform& Box(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    return Place(GameObject::CreateUI(name, &parent), {0.0f, 0.0f}, {w, h}, {x, y}, {0.0f, 0.0f});
}

} // namespace engine::ui
