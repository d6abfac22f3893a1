#include "engine/ui/UiRenderer.hpp"

#include "engine/render/DrawList2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/detail/UiIndex.hpp"

namespace engine::ui {

namespace {
struct Entry {
    // Only compared as an address, never dereferenced.
    const engine::Runtime* Owner;
    // Weak, so the registry does not keep a renderer alive once its overlay is gone.
    std::weak_ptr<UiRenderer> Renderer;
};
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

UiRenderer* UiRenderer::Find(const engine::Runtime& runtime) {
    auto& entries = Registry();
    // Dropping expired entries first keeps a new runtime that reuses an old address from matching
    // a dead one.
    std::erase_if(entries, [](const Entry& e) { return e.Renderer.expired(); });
    for (const Entry& e : entries)
        if (e.Owner == &runtime) return e.Renderer.lock().get();
    return nullptr;
}

UiRenderer& UiRenderer::For(engine::Runtime& runtime) {
    if (UiRenderer* existing = Find(runtime)) return *existing;
    auto renderer = std::make_shared<UiRenderer>();
    const engine::Runtime* owner = &runtime;
    // The overlay owns the painter, so it lives as long as the runtime's render system.
    renderer->_overlay = render::RenderSystem::For(runtime)->AddOverlay(
        OverlayOrder, [renderer, owner](render::DrawList2D& list) { renderer->Paint(*owner, list); });
    Registry().push_back({&runtime, renderer});
    return *renderer;
}

void UiRenderer::Paint(const engine::Runtime& runtime, render::DrawList2D& list) {
    Canvas::FitAll(runtime);
    Canvas::SortedFor(runtime, _canvases);
    // A text laid out late in the pass may grow the glyph atlas or start it over; the quads of
    // the texts and images painted before it then sample the wrong part of the atlas, and a
    // whole panel's words vanish for that frame. Painting again lays them out anew. The atlas
    // grows at most a few times and starts over at most once a frame, so this settles quickly.
    const render::DrawList2D::Mark mark = list.GetMark();
    for (int pass = 0; pass < MaxPasses; ++pass) {
        const std::uint64_t generation = Font::Generation();
        _drawn = 0;
        for (Canvas* canvas : _canvases) PaintObject(canvas->GameObject(), list, 1.0f, canvas->ScaleFactor());
        if (Font::Generation() == generation) return;
        if (pass + 1 < MaxPasses) list.RewindTo(mark);
    }
}

void UiRenderer::PaintObject(engine::GameObject& object, render::DrawList2D& list, float alpha, float scale) {
    if (!object.ActiveInHierarchy()) return;
    const detail::UiParts* parts = detail::UiIndex::Find(object);
    bool clipped = false;
    if (parts != nullptr) {
        // Groups multiply their alpha in; one that ignores its parents starts again from 1.
        for (const CanvasGroup* group : parts->Groups) {
            if (group->IgnoreParentGroups()) alpha = 1.0f;
            // Two nested groups of 0.5 give 0.25. Alpha is this call's own copy, so siblings are
            // not affected.
            alpha *= group->Alpha();
        }
        // Skips the children as well, and comes before the clip is pushed, so there is nothing to
        // pop.
        if (alpha <= 0.0f) return;
        if (parts->Mask != nullptr) {
            if (auto* rect = dynamic_cast<const engine::RectTransform*>(&object.Transform())) {
                list.PushClipRect(RectTransformUtility::ScreenRect(*rect));
                clipped = true;
            }
        }
        // An object's own graphics go in before its children's and are clipped by its own mask
        // too.
        for (Graphic* graphic : parts->Graphics) {
            graphic->Populate(list, alpha, scale);
            // Counts Populate calls, including those that add no quads, such as an empty Text.
            ++_drawn;
        }
    }
    engine::Transform& transform = object.Transform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        PaintObject(transform.GetChild(i).GameObject(), list, alpha, scale);
    // Pops only what this call pushed, after the children, so the mask covers the whole subtree.
    if (clipped) list.PopClipRect();
}

} // namespace engine::ui
