#include "engine/ui/Box.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"

namespace engine::ui {

RectTransform& Box(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    auto& rect = GameObject::CreateUI(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x, y});
    return rect;
}

} // namespace engine::ui
