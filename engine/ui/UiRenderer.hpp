#pragma once
// Paints the canvases of a runtime into a 2D draw list: canvases in ascending SortingOrder,
// inside each the hierarchy depth first in sibling order (parents under children, earlier
// siblings under later ones), skipping inactive objects, disabled graphics and subtrees whose
// CanvasGroup alpha is 0; RectMask2D clips its subtree. Steady frames allocate nothing.
//
// UiRenderer::For(runtime) (every Canvas asks for it when enabled) registers one painter with
// the runtime's RenderSystem overlay at OverlayOrder, so canvases draw over the cameras.
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {

class Canvas;

class UiRenderer {
public:
    static constexpr int OverlayOrder = 0;
    // Passes of Paint at most, when the glyph atlas keeps moving while it paints.
    static constexpr int MaxPasses = 6;

    // The painter of `runtime`, made and registered with its RenderSystem on the first call.
    static UiRenderer& For(engine::Runtime& runtime);
    static UiRenderer* Find(const engine::Runtime& runtime);

    // Fits the canvases to the screen, then adds their geometry to `list`.
    void Paint(const engine::Runtime& runtime, render::DrawList2D& list);
    // Graphics drawn by the last Paint.
    std::uint32_t GraphicsDrawn() const noexcept { return _drawn; }

private:
    void PaintObject(engine::GameObject& object, render::DrawList2D& list, float alpha, float scale);

    std::vector<Canvas*> _canvases;
    std::uint32_t _drawn = 0;
    Subscription _overlay;
};

} // namespace engine::ui
