/*
 * Shared helpers for the swipe controls: they convert screen points to world or panel coordinates,
 * measure a swipe's angle and show its force on a slider. Most of them accept a missing camera,
 * panel, model or slider and fall back to a plain result.
 */
#include "game/view/SwipeHandler.hpp"

#include "engine/render/Camera.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/Slider.hpp"
#include "game/model/data/LevelData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/Constants.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace zem::quellar::view {

// Only addresses are stored, so all three objects must outlive their use by this handler.
void SwipeHandler::SetDependencies(engine::render::Camera& camera, model::remote::RemoteDataModel& remoteDataModel,
                                   BubbleFacade& bubbleFacade) noexcept {
    _camera = &camera;
    _remoteDataModel = &remoteDataModel;
    _bubbleFacade = &bubbleFacade;
}

// Without a camera the screen coordinates come back unconverted; z is 1 in both cases.
glm::vec3 SwipeHandler::WorldPoint(const glm::vec2& screenPoint) const {
    if (_camera == nullptr) return {screenPoint, 1.0f};
    return _camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f});
}

glm::vec2 SwipeHandler::PanelPoint(const glm::vec2& screenPoint) const {
    if (PusherPanel == nullptr) return screenPoint;
    return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*PusherPanel, screenPoint);
}

// The angle is unsigned, from 0 to 180 degrees: (0, 1) gives 0, both (1, 0) and (-1, 0) give 90,
// and (0, -1) gives 180.
float SwipeHandler::AngleFromUp(const glm::vec2& direction) noexcept {
    const float length = glm::length(direction);
    // Avoids dividing by zero; written as a negation, it also catches a NaN length.
    if (!(length > 0.0f)) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float cosine = std::clamp(direction.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265358979f;
}

void SwipeHandler::SetOpacity(engine::ui::CanvasGroup* group, float alpha) {
    if (group != nullptr) group->SetAlpha(alpha);
}

void SwipeHandler::UpdateForceMeter() {
    if (ForceSlider == nullptr) return;
    // The slider's present maximum stays in use when no level is loaded.
    float maximum = ForceSlider->MaxValue();
    const model::data::LevelDataPtr level =
        _remoteDataModel != nullptr ? _remoteDataModel->CurrentLevel.Value() : model::data::LevelDataPtr{};
    if (level != nullptr) {
        const bool inAir = false; // the bubble's state is read once BubbleFacade is in
        maximum = inAir ? level->InAirForceLimit : level->ForceLimit + Constants::EscapeForce;
    }
    // The slider clamps its value to its range: the meter shows a full bar beyond the maximum,
    // and the launch itself is capped by Jump.
    if (maximum > 0.0f) ForceSlider->SetMaxValue(maximum);
    // Set after the maximum because of the clamp: with an old maximum of 10 and a new one of 15, a
    // force of 12 set first would be cut to 10.
    ForceSlider->SetValue(glm::length(_final));
}

void SwipeHandler::Launch(const glm::vec2& force) {
    (void)force; // handed to BubbleFacade::Jump once the bubble is in
}

} // namespace zem::quellar::view
