/*
 * Turns a camera's settings into view and projection matrices and converts points between world,
 * viewport and screen space. PixelRect is the base of the screen conversions and of the aspect
 * ratio, so both follow the current size of the target texture or screen. World and screen points
 * are converted by way of viewport space, with z carried along as a distance in world units.
 * Enabling a camera registers it with its runtime's render system, whose list Main searches.
 */
#include "engine/render/Camera.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine::render {

void Camera::SetOrthographicSize(float size) {
    // The negated comparison also rejects NaN, for which every comparison is false; infinity would
    // pass it and needs the second test.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("Camera: orthographic size must be positive, got {0}", size);
        return;
    }
    _orthographicSize = size;
}

void Camera::SetFieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("Camera: field of view must lie between 0 and 180 degrees, got {0}", degrees);
        return;
    }
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // An orthographic camera may have a zero or negative near plane, while a perspective
    // projection divides by depth and needs one in front of the eye.
    if (!(farPlane > nearPlane) || (!_orthographic && !(nearPlane > 0.0f))) {
        Log::Error("Camera: clip planes need near < far (and near > 0 in perspective), got {0}, {1}", nearPlane,
                   farPlane);
        return;
    }
    _near = nearPlane;
    _far = farPlane;
}

engine::Rect Camera::PixelRect() const {
    const float width = static_cast<float>(_target ? _target->Width() : Screen::Width());
    const float height = static_cast<float>(_target ? _target->Height() : Screen::Height());
    // A rectangle of (0.5, 0, 0.5, 1) on an 800 by 600 target gives (400, 0, 400, 600).
    return {_rect.X * width, _rect.Y * height, _rect.Width * width, _rect.Height * height};
}

int Camera::PixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().Width));
}
int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().Height));
}

float Camera::Aspect() const {
    const engine::Rect rect = PixelRect();
    // A target of no height gets a square aspect, which avoids a division by zero.
    return rect.Height > 0.0f ? rect.Width / rect.Height : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const engine::Transform& t = Transform();
    // Scale plays no part in what a camera sees.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The engine's cameras look along +z; GL's view space looks down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_orthographic) {
        const float h = _orthographicSize, w = _orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, _near, _far);
    }
    return glm::perspective(glm::radians(_fieldOfView), aspect, _near, _far);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is the distance in front of the camera, so it is zero for a point in the
    // camera's own plane; the tiny substitute keeps the division finite. In orthographic view w is
    // 1.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // View space looks down -z, so negating z gives a positive distance for points ahead.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Since z is a world distance and not a depth-buffer value, the view point is rebuilt from the
    // camera's settings instead of by inverting the projection.
    const float depth = viewport.z;
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    glm::vec3 view;
    if (_orthographic) {
        view = {nx * _orthographicSize * Aspect(), ny * _orthographicSize, -depth};
    } else {
        const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
        // The view widens with depth: at 60 degrees and depth 10 the top edge (ny = 1) lies at 10
        // * tan(30°), about 5.77 units up. At depth 0 every viewport point falls on the camera's
        // position.
        view = {nx * depth * tanHalf * Aspect(), ny * depth * tanHalf, -depth};
    }
    return glm::vec3(glm::inverse(WorldToCameraMatrix()) * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const engine::Rect rect = PixelRect();
    return {rect.X + viewport.x * rect.Width, rect.Y + viewport.y * rect.Height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const engine::Rect rect = PixelRect();
    // An empty rectangle yields 0 on that axis instead of dividing by zero.
    return {rect.Width > 0.0f ? (screen.x - rect.X) / rect.Width : 0.0f,
            rect.Height > 0.0f ? (screen.y - rect.Y) / rect.Height : 0.0f, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Camera* Camera::Main() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) return nullptr;
    auto system = RenderSystem::Find(*runtime);
    if (!system) return nullptr;
    for (Camera* camera : system->EnabledCameras())
        if (camera->GameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    RenderSystem::For(GameObject().Runtime())->Register(*this);
}

void Camera::OnDisable() {
    // Find can come back empty, and then there is no list to leave.
    if (auto system = RenderSystem::Find(GameObject().Runtime())) system->Unregister(*this);
}

} // namespace engine::render
