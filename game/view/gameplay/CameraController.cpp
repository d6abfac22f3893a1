#include "game/view/gameplay/CameraController.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace zem::quellar::view {

namespace {

// Of the view's size: the clear part above its centre, less the room kept for the ally itself.
constexpr float ClearAboveCentre = 1.0f - 2.0f * CameraController::HudTopShare - CameraController::AllyRoomShare;
// Of the view's size: the lowest the bubble may sit below the view's centre.
constexpr float LowestBelowCentre = 1.0f - 2.0f * CameraController::LowestBubbleShare;

} // namespace

CameraController::LevelView CameraController::Fit(const model::data::LevelData& level, float aspect) {
    LevelView view;
    view.Size = level.CameraSize;
    if (aspect > 0.0f) view.Size = std::max(view.Size, (level.WallDistance + 0.5f) / aspect);
    const float followHeight = static_cast<float>(level.VerticalRangeMax) / 3.0f;
    const float tallestGap = static_cast<float>(std::max(level.VerticalRangeMin, level.VerticalRangeMax));
    // The view that shows the tallest gap with the bubble at its lowest.
    view.Size = std::max(view.Size, tallestGap / (LowestBelowCentre + ClearAboveCentre));
    view.FollowHeight = std::clamp(tallestGap - view.Size * ClearAboveCentre, followHeight,
                                   std::max(followHeight, view.Size * LowestBelowCentre));
    return view;
}

float CameraController::ClearHeightAbove(const LevelView& view) {
    return view.FollowHeight + view.Size * (1.0f - 2.0f * HudTopShare);
}

void CameraController::AddAngel(float angle) {
    Transform().SetRotation(glm::quat(glm::vec3(glm::radians(angle), 0.0f, 0.0f)));
}

} // namespace zem::quellar::view
