#pragma once
// A camera component: looks along its transform's forward (+z) with y up, orthographic or
// perspective, and draws what its culling mask selects into the screen or a RenderTexture.
// Cameras draw by depth (lower first); cameras with a target texture draw before the screen.
//
// Point conversions follow the usual engine conventions:
//   screen point:   (x, y) pixels of the camera's target with the origin bottom-left, z the
//                   distance in world units in front of the camera (along its forward)
//   viewport point: (x, y) in [0, 1] across the camera's rectangle, z as above
// WorldToScreenPoint and ScreenToWorldPoint are inverse to each other for any z.
#include "engine/render/Color.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Rect.hpp"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::render {

enum class CameraClearFlags : std::uint8_t {
    SolidColor, // colour and depth
    Depth, // depth only: draws over what earlier cameras left
    Nothing,
};

class Camera : public Component {
public:
    Camera() = default;

    bool Orthographic() const noexcept { return _orthographic; }
    void SetOrthographic(bool orthographic) noexcept { _orthographic = orthographic; }
    // Half the view's height in world units (orthographic).
    float OrthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size);
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const noexcept { return _near; }
    float FarClipPlane() const noexcept { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);

    float Depth() const noexcept { return _depth; }
    void SetDepth(float depth) noexcept { _depth = depth; }
    CameraClearFlags ClearFlags() const noexcept { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) noexcept { _clearFlags = flags; }
    const Color& BackgroundColor() const noexcept { return _background; }
    void SetBackgroundColor(const Color& color) noexcept { _background = color; }
    // Bit i selects GameObject layer i; all layers by default.
    std::uint32_t CullingMask() const noexcept { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) noexcept { _cullingMask = mask; }
    // Layers (among those culled in) that are the camera's backdrop, for things behind everything
    // that keep still in the view, like a sky: their parts are painted first, back to front with
    // no depth test, into a picture of the camera's rectangle, which then stands in for the
    // background colour every frame and is painted again only when what it shows changes (see
    // detail::BackdropSignature). Backdrop parts get no halo. Only a camera that clears to its
    // background colour has a backdrop; for the others these layers draw like any other. None by
    // default.
    std::uint32_t BackdropMask() const noexcept { return _backdropMask; }
    void SetBackdropMask(std::uint32_t mask) noexcept { _backdropMask = mask; }

    const RenderTexturePtr& TargetTexture() const noexcept { return _target; }
    void SetTargetTexture(RenderTexturePtr texture) { _target = std::move(texture); }
    // The part of the target drawn into, as fractions (0, 0, 1, 1: all of it).
    const engine::Rect& ViewportRect() const noexcept { return _rect; }
    void SetViewportRect(const engine::Rect& rect) noexcept { _rect = rect; }

    // Pixels of the camera's rectangle in its target (the target texture or the screen).
    engine::Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World -> view (GL convention: the camera looks down -z of view space).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    // The first enabled camera tagged "MainCamera" of the current runtime, or nullptr.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderTexturePtr _target;
    engine::Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    Color _background{0.02f, 0.02f, 0.06f, 1.0f};
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    std::uint32_t _backdropMask = 0;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    bool _orthographic = true;
};

} // namespace engine::render
