#pragma once
// Base of everything a canvas draws (Image, Text): a colour, a raycast-target flag, and the
// geometry it adds to the user interface's draw list. A Graphic needs a RectTransform; adding
// one to an object with a plain Transform gives the object a RectTransform.
//
// The colour drawn is Color() x the tint a control's transition sets (SetTint) x the alpha of
// the canvas groups above it, so code that sets Color() does not fight a button's highlight.
#include "engine/render/Color.hpp"
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"

#include <glm/glm.hpp>

namespace engine::ui {

class Canvas;

class Graphic : public Component {
public:
    ~Graphic() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const render::Color& Color() const noexcept { return _color; }
    void SetColor(const render::Color& color) noexcept { _color = color; }
    // The multiplier set by a control's colour transition (white: none).
    const render::Color& Tint() const noexcept { return _tint; }
    void SetTint(const render::Color& tint) noexcept { _tint = tint; }

    // Whether pointers hit this graphic (the EventSystem only hits raycast targets).
    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool target) noexcept { _raycastTarget = target; }

    engine::RectTransform& Rect() const;
    // The root canvas this graphic belongs to, or nullptr outside any canvas.
    Canvas* FindCanvas() const;

    // True when the screen point (pixels, bottom-left origin) lies inside the rectangle.
    virtual bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

    // Adds this graphic's geometry; `alpha` is the canvas groups' opacity, `scale` the canvas's
    // scale factor (canvas units -> pixels).
    virtual void Populate(render::DrawList2D& list, float alpha, float scale) = 0;

protected:
    Graphic() = default;
    // Color() x Tint() with the alpha multiplied in.
    render::Color DrawColor(float alpha) const noexcept;
    // A point of the rectangle's local space in screen pixels.
    glm::vec2 ToScreen(const glm::vec2& local) const;

private:
    mutable engine::RectTransform* _rect = nullptr;
    const engine::GameObject* _indexedOn = nullptr; // where it is registered while enabled
    render::Color _color = render::Color::White();
    render::Color _tint = render::Color::White();
    bool _raycastTarget = true;
};

} // namespace engine::ui
