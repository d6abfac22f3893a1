/*
 * Keeps a graphic listed in the UiIndex under its object while it is enabled, and answers where it
 * lies, which canvas it belongs to and what colour it draws with. The geometry methods go through
 * Rect(), which finds or adds the RectTransform and caches it.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/detail/UiIndex.hpp"

namespace engine::ui {

// Covers destruction without a prior OnDisable; after OnDisable the pointer is null and nothing is
// removed twice.
Graphic::~Graphic() {
    if (_indexedOn != nullptr) detail::UiIndex::Remove(*_indexedOn, *this);
}

void Graphic::Awake() {
    // Called for its side effect: the RectTransform exists from here on.
    Rect();
}

void Graphic::OnEnable() {
    // Remembered so that removal names the same object as the Add did.
    _indexedOn = &GameObject();
    detail::UiIndex::Add(*_indexedOn, *this);
}

void Graphic::OnDisable() {
    if (_indexedOn != nullptr) detail::UiIndex::Remove(*_indexedOn, *this);
    _indexedOn = nullptr;
}

engine::RectTransform& Graphic::Rect() const {
    // Once the object has a RectTransform it keeps that one: remember it.
    if (_rect == nullptr) {
        _rect = dynamic_cast<engine::RectTransform*>(&Transform());
        if (_rect == nullptr) _rect = &GameObject().AddComponent<engine::RectTransform>();
    }
    return *_rect;
}

Canvas* Graphic::FindCanvas() const {
    Canvas* root = nullptr;
    for (engine::Transform* t = &Transform(); t != nullptr; t = t->Parent()) {
        // Keeps overwriting root on the way up, so the outermost canvas wins over nested ones;
        // null when there is none.
        if (auto* canvas = t->GameObject().GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

bool Graphic::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    const engine::RectTransform& rect = Rect();
    const glm::mat4& m = rect.LocalToWorldMatrix();
    // Most UI is neither rotated nor sheared: undo scale and offset without inverting a matrix.
    if (m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][0] != 0.0f && m[1][1] != 0.0f) {
        // With scale 2 and offset 100, screen x 140 gives local 20. A zero scale never gets here,
        // as it would divide by zero.
        const glm::vec2 local{(screenPoint.x - m[3][0]) / m[0][0], (screenPoint.y - m[3][1]) / m[1][1]};
        return rect.GetRect().Contains(local);
    }
    return RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint);
}

render::Color Graphic::DrawColor(float alpha) const noexcept {
    render::Color color = _color * _tint;
    // The alpha argument fades opacity alone and leaves red, green and blue as they are.
    color.a *= alpha;
    return color;
}

glm::vec2 Graphic::ToScreen(const glm::vec2& local) const {
    return RectTransformUtility::LocalPointToScreenPoint(Rect(), local);
}

} // namespace engine::ui
