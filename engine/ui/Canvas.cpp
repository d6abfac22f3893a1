/*
 * Keeps enabled canvases in one process-wide list and sizes each root canvas so that its scaled
 * rectangle equals the screen. Setters that affect the scale store their value and call Refit,
 * which forgets the last fitted screen and fits again at once if the canvas is an active root.
 * FitAll repeats the fit for one runtime, and SortedFor picks that runtime's roots in drawing
 * order. The list holds plain pointers, so a canvas leaves it on disable or, at the latest, in its
 * destructor.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiRenderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Shared by all runtimes and holding nested canvases too, since OnEnable does not look at the
// hierarchy; FitAll and SortedFor filter by both.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The tolerance is relative to `b` but at least 1e-4: for a size of 1920 it is 0.192 units.
bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(b));
}
} // namespace

Canvas::~Canvas() {
    if (_registered) std::erase(Registry(), this);
}

void Canvas::Awake() {
    GameObject().AddComponent<engine::RectTransform>();
}

void Canvas::OnEnable() {
    if (!_registered) {
        Registry().push_back(this);
        _registered = true;
    }
    EventSystem::For(GameObject().Runtime());
    UiRenderer::For(GameObject().Runtime());
    // No real screen equals {0, 0}, because FitToScreen refuses such sizes, so the next fit cannot
    // return early.
    _fittedScreen = {0, 0};
    if (IsRootCanvas()) FitToScreen(render::Screen::Width(), render::Screen::Height());
}

void Canvas::OnDisable() {
    if (!_registered) return;
    auto& canvases = Registry();
    // Erasing keeps the order of the rest, which SortedFor needs for canvases of equal order.
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
    _registered = false;
}

engine::RectTransform& Canvas::Rect() const {
    // AddComponent would build a RectTransform before finding the one there: look first.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&Transform())) return *rect;
    return GameObject().AddComponent<engine::RectTransform>();
}

bool Canvas::IsRootCanvas() const {
    for (engine::Transform* parent = Transform().Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent->GameObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    _scaleMode = mode;
    Refit();
}

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
    // Written as negated comparisons so that NaN is refused as well.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        Log::Error("Canvas.SetReferenceResolution: the size must be positive, got {0} x {1}", resolution.x,
                   resolution.y);
        return;
    }
    _referenceResolution = resolution;
    Refit();
}

void Canvas::SetScreenMatchMode(CanvasScreenMatchMode mode) {
    _screenMatchMode = mode;
    Refit();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // clamp would let NaN through, so a value that is not finite becomes 0 (match the width).
    _match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    Refit();
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Error("Canvas.SetScaleFactor: the factor must be positive, got {0}", factor);
        return;
    }
    // Kept apart from _scaleFactor, which each new fit overwrites, so a return to
    // ConstantPixelSize finds it again.
    _setScaleFactor = factor;
    Refit();
}

void Canvas::Refit() {
    _fittedScreen = {0, 0};
    if (IsActiveAndEnabled() && IsRootCanvas()) FitToScreen(render::Screen::Width(), render::Screen::Height());
}

float Canvas::ComputeScaleFactor(const glm::vec2& screen, const glm::vec2& reference, float match) noexcept {
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f) || !(reference.x > 0.0f) || !(reference.y > 0.0f)) return 1.0f;
    // Blending the two ratios on a log scale treats growing and shrinking alike.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A 2160 x 1920 screen on a 1080 x 1920 reference has logs 1 and 0: match 0 gives 2, match 1
    // gives 1, match 0.5 gives about 1.414.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const glm::ivec2 screen{screenWidth, screenHeight};
    float scale = _setScaleFactor;
    // Expand on a 1080 x 2400 screen with a 1080 x 1920 reference: the ratios are 1 and 1.25, the
    // scale is 1 and the canvas grows to 1080 x 2400 units.
    if (_scaleMode == CanvasScaleMode::ScaleWithScreenSize)
        scale = _screenMatchMode == CanvasScreenMatchMode::Expand
                    ? std::min(static_cast<float>(screen.x) / _referenceResolution.x,
                               static_cast<float>(screen.y) / _referenceResolution.y)
                    : ComputeScaleFactor(glm::vec2(screen), _referenceResolution, _match);
    engine::RectTransform& rect = Rect();
    const glm::vec2 size = glm::vec2(screen) / scale;
    // The rectangle's own size and x scale are compared too, so a change made to them from outside
    // is put right by the next fit.
    if (screen == _fittedScreen && Near(scale, _scaleFactor) && Near(rect.SizeDelta().x, size.x) &&
        Near(rect.SizeDelta().y, size.y) && Near(rect.LocalScale().x, scale))
        return;
    _fittedScreen = screen;
    _scaleFactor = scale;
    // The canvas covers the screen from its bottom-left corner; scaling it makes its world
    // space the screen's pixels.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetLocalScale({scale, scale, 1.0f});
    rect.SetSizeDelta(size);
}

void Canvas::FitAll(const engine::Runtime& runtime) {
    const int width = render::Screen::Width();
    const int height = render::Screen::Height();
    for (Canvas* canvas : Registry()) {
        if (&canvas->GameObject().Runtime() != &runtime) continue;
        if (canvas->IsRootCanvas()) canvas->FitToScreen(width, height);
    }
}

// The span views the live list: enabling or disabling a canvas while walking it invalidates the
// span.
std::span<Canvas* const> Canvas::Enabled() noexcept {
    return Registry();
}

void Canvas::SortedFor(const engine::Runtime& runtime, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : Registry()) {
        if (&canvas->GameObject().Runtime() != &runtime || !canvas->IsRootCanvas()) continue;
        // Insertion keeps canvases of equal order in enabling order and needs no buffer.
        auto at = out.end();
        while (at != out.begin() && (*(at - 1))->SortingOrder() > canvas->SortingOrder()) --at;
        // Orders 5, 0, 5 in enabling order come out as 0, first 5, second 5, because only a
        // strictly greater order is stepped over.
        out.insert(at, canvas);
    }
}

} // namespace engine::ui
