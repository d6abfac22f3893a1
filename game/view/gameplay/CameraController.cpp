#include "game/view/gameplay/CameraController.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/model/BubbleFlight.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace zem::quellar::view {

namespace {

// Air between an ally and the control or bar it comes nearest to, in ally radii.
constexpr float AirShare = 0.25f;
// Neither bar may take more than this share of the picture (a window so short that the controls
// would meet still shows a strip of play).
constexpr float MostCovered = 0.45f;

bool SameFrame(const CameraController::Frame& a, const CameraController::Frame& b) {
    constexpr float Tolerance = 1e-4f;
    return std::abs(a.Aspect - b.Aspect) < Tolerance && std::abs(a.TopShare - b.TopShare) < Tolerance &&
           std::abs(a.BottomShare - b.BottomShare) < Tolerance && std::abs(a.AllyRadius - b.AllyRadius) < Tolerance;
}

} // namespace

float CameraController::AllyRadius(const model::data::LevelData& level, const Frame& frame) {
    return frame.AllyRadius * model::BubbleFlight::LevelScale(level.CameraSize);
}

CameraController::LevelView CameraController::Fit(const model::data::LevelData& level, const Frame& frame) {
    const float top = std::clamp(frame.TopShare, 0.0f, MostCovered);
    const float bottom = std::clamp(frame.BottomShare, 0.0f, MostCovered);
    const float radius = AllyRadius(level, frame);
    const float room = radius * (1.0f + AirShare);
    float tallestGap = static_cast<float>(std::max(level.VerticalRangeMin, level.VerticalRangeMax));
    // The end line stands half a VerticalRangeMax above the stage: from the last ally it must be
    // in sight below the top bar too.
    if (!level.Allies.empty())
        tallestGap = std::max(tallestGap, level.StageLength + static_cast<float>(level.VerticalRangeMax) * 0.5f -
                                              level.Allies.back().Position.y);

    LevelView view;
    view.Size = level.CameraSize;
    if (frame.Aspect > 0.0f) view.Size = std::max(view.Size, (level.WallDistance + 0.5f) / frame.Aspect);
    // The camera follows the bubble, and the bubble swings in the ally that holds it: after a
    // catch from below it overshoots upwards, and a jump carries it to the volume's edge and one
    // step beyond before it is out. Then the ally stands lower on screen than the bubble by this
    // much more, and the room below the bubble keeps it whole above the controls all the same.
    const float swing = model::BubbleFlight::HoldSwing(level.ForceLimit, level.CameraSize);
    // The play area's height (2 x size x its share) must hold the bubble's ally and its swing, the
    // tallest gap and the next ally, each ally with its air.
    view.Size = std::max(view.Size, (tallestGap + swing + 2.0f * room) / (2.0f * (1.0f - top - bottom)));
    // As low as the bottom controls allow: the view's centre this far above the bubble.
    view.FollowHeight = view.Size * (1.0f - 2.0f * bottom) - room - swing;
    return view;
}

float CameraController::ClearHeightAbove(const LevelView& view, const Frame& frame) {
    return view.FollowHeight + view.Size * (1.0f - 2.0f * std::clamp(frame.TopShare, 0.0f, MostCovered));
}

engine::Rect CameraController::ColumnViewport(float width, float height) {
    if (width <= 0.0f || height <= 0.0f || width / height <= ColumnAspect) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float share = height * ColumnAspect / width;
    return {(1.0f - share) * 0.5f, 0.0f, share, 1.0f};
}

void CameraController::AddAngel(float angle) {
    Transform().SetRotation(glm::quat(glm::vec3(glm::radians(angle), 0.0f, 0.0f)));
}

void CameraController::OnEnable() {
    PlaceViewport();
}

void CameraController::PlaceViewport() {
    const glm::vec2 screen{static_cast<float>(engine::render::Screen::Width()),
                           static_cast<float>(engine::render::Screen::Height())};
    if (screen == _screen || Camera == nullptr) return;
    _screen = screen;
    Camera->SetViewportRect(ColumnViewport(screen.x, screen.y));
}

CameraController::Frame CameraController::CurrentFrame() const {
    Frame frame;
    frame.AllyRadius = AllyRadiusAtReference;
    if (Camera == nullptr) return frame;
    const engine::Rect picture = Camera->PixelRect();
    if (picture.Width <= 0.0f || picture.Height <= 0.0f) return frame;
    frame.Aspect = picture.Width / picture.Height;
    if (PlayArea == nullptr) return frame;
    const engine::Rect area = engine::ui::RectTransformUtility::ScreenRect(*PlayArea);
    if (area.Height <= 0.0f) return frame;
    frame.TopShare = std::max(0.0f, (picture.Y + picture.Height) - (area.Y + area.Height)) / picture.Height;
    frame.BottomShare = std::max(0.0f, area.Y - picture.Y) / picture.Height;
    return frame;
}

void CameraController::FitLevel(const model::data::LevelDataPtr& level) {
    _level = level;
    PlaceViewport();
    if (_level == nullptr) return;
    ApplyFit();
    if (!_level->Allies.empty()) {
        glm::vec3 at = Transform().Position();
        at.y = _level->Allies.front().Position.y;
        Transform().SetPosition(at);
    }
}

void CameraController::ApplyFit() {
    _fitted = CurrentFrame();
    _view = Fit(*_level, _fitted);
    if (Camera == nullptr) return;
    Camera->SetOrthographicSize(_view.Size);
    engine::Transform& camera = Camera->Transform();
    camera.SetLocalPosition(glm::vec3(0.0f, _view.FollowHeight, camera.LocalPosition().z));
}

void CameraController::LateUpdate() {
    PlaceViewport();
    if (_level != nullptr && !SameFrame(CurrentFrame(), _fitted)) ApplyFit();
}

} // namespace zem::quellar::view
