#include "engine/ui/Graphic.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransformUtility.hpp"

namespace engine::ui {

void Graphic::Awake() {
    GameObject().AddComponent<engine::RectTransform>();
}

engine::RectTransform& Graphic::Rect() const {
    return GameObject().AddComponent<engine::RectTransform>();
}

Canvas* Graphic::FindCanvas() const {
    Canvas* root = nullptr;
    for (engine::Transform* t = &Transform(); t != nullptr; t = t->Parent()) {
        if (auto* canvas = t->GameObject().GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

bool Graphic::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(Rect(), screenPoint);
}

render::Color Graphic::DrawColor(float alpha) const noexcept {
    render::Color color = _color * _tint;
    color.a *= alpha;
    return color;
}

glm::vec2 Graphic::ToScreen(const glm::vec2& local) const {
    return RectTransformUtility::LocalPointToScreenPoint(Rect(), local);
}

} // namespace engine::ui
