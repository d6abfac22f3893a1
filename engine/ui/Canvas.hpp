#pragma once
// A screen-space canvas: the root of a tree of UI elements drawn over the cameras' picture.
// The canvas's RectTransform covers the screen; its children are laid out inside it in canvas
// units, and the canvas's scale turns canvas units into screen pixels, so a child's world
// position is its screen position (pixels, bottom-left origin).
//
// Scaling: ConstantPixelSize uses ScaleFactor as given; ScaleWithScreenSize fits the
// ReferenceResolution (1080 x 1920 by default) to the screen, matching the width (Match 0),
// the height (Match 1) or a blend of both on a logarithmic scale (0.5: the geometric mean).
//
// Canvases draw and take pointer events in ascending SortingOrder (higher on top); canvases of
// equal order in the order they were enabled. A Canvas below another Canvas is drawn as part of
// its root canvas and does not scale.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::ui {

enum class CanvasScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize fits the reference: blend the width and height ratios by
// MatchWidthOrHeight, or Expand: the smaller ratio, so the whole reference rectangle stays on
// screen whatever the screen's shape (the canvas grows in the other direction).
enum class CanvasScreenMatchMode : std::uint8_t { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    static constexpr glm::vec2 DefaultReferenceResolution{1080.0f, 1920.0f};

    Canvas() = default;
    ~Canvas() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::int32_t SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order) noexcept { _sortingOrder = order; }

    CanvasScaleMode ScaleMode() const noexcept { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);
    const glm::vec2& ReferenceResolution() const noexcept { return _referenceResolution; }
    // Sizes that are not positive are refused with an error line.
    void SetReferenceResolution(const glm::vec2& resolution);
    CanvasScreenMatchMode ScreenMatchMode() const noexcept { return _screenMatchMode; }
    void SetScreenMatchMode(CanvasScreenMatchMode mode);
    float MatchWidthOrHeight() const noexcept { return _match; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    // With ScaleWithScreenSize: the factor last computed; with ConstantPixelSize: the one set.
    float ScaleFactor() const noexcept { return _scaleFactor; }
    // Used by ConstantPixelSize; values that are not positive are refused with an error line.
    void SetScaleFactor(float factor);

    // True when no Canvas sits above this one in the hierarchy.
    bool IsRootCanvas() const;
    engine::RectTransform& Rect() const;
    // Canvas units -> screen pixels for this canvas's size.
    static float ComputeScaleFactor(const glm::vec2& screen, const glm::vec2& reference, float match) noexcept;

    // Fits a root canvas to a screen of the given pixel size (cheap when nothing changed).
    void FitToScreen(int screenWidth, int screenHeight);
    // Fits every enabled root canvas of `runtime` to the render Screen's size.
    static void FitAll(const engine::Runtime& runtime);

    // Enabled root canvases of every runtime, in the order they were enabled.
    static std::span<Canvas* const> Enabled() noexcept;
    // The enabled root canvases of `runtime` in drawing order (lowest SortingOrder first) into
    // `out`, which keeps its storage.
    static void SortedFor(const engine::Runtime& runtime, std::vector<Canvas*>& out);

private:
    void Refit();

    std::int32_t _sortingOrder = 0;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 _referenceResolution = DefaultReferenceResolution;
    CanvasScreenMatchMode _screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
    float _scaleFactor = 1.0f;
    float _setScaleFactor = 1.0f;
    glm::ivec2 _fittedScreen{0, 0};
    bool _registered = false;
};

} // namespace engine::ui
