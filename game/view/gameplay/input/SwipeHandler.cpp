#include "game/view/gameplay/input/SwipeHandler.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/Slider.hpp"
#include "game/model/BubbleFlight.hpp"
#include "game/model/data/LevelData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zem::quellar::view {

namespace {

// The meter's fill: calm while the push is within what Jump applies, warm once it is capped.
constexpr engine::render::Color WithinLimit{0.45f, 0.92f, 1.0f, 1.0f};
constexpr engine::render::Color OverLimit{1.0f, 0.62f, 0.25f, 1.0f};

} // namespace

bool SwipeHandler::FollowIsStale() const {
    if (!_following) return false;
    // The followed press still holds while its pointer is down and has not been pressed anew
    // (a lifted finger's id is given to the next finger that touches).
    if (!engine::Input::Current().IsPointerPressed(_pusherPointerId)) return true;
    const engine::ui::PointerEventData* pointer = engine::ui::EventSystem::Current().Pointer(_pusherPointerId);
    return pointer == nullptr || pointer->PressTime != _followedPressTime ||
           pointer->PressPosition != _followedPressPosition;
}

bool SwipeHandler::BeginFollow(const engine::ui::PointerEventData& eventData) {
    if (FollowIsStale()) {
        engine::Log::Info("Swipe: the drag of pointer {0} ended unseen; following pointer {1}.", _pusherPointerId,
                          eventData.PointerId);
        _following = false;
        _pusherPointerId = -1;
    }
    if (_following) {
        // Any second begin is refused, even one that carries the followed id.
        engine::Log::Info("Some Other Pointer({0}) Start.", eventData.PointerId);
        return false;
    }
    _following = true;
    _pusherPointerId = eventData.PointerId;
    // The hint has done its work once the player has dragged: it stays away from then on (it
    // lies over the starting bubble and the allies), the markers take its place.
    if (HintLabel != nullptr) HintLabel->GameObject().SetActive(false);
    _followedPressTime = eventData.PressTime;
    _followedPressPosition = eventData.PressPosition;
    return true;
}

bool SwipeHandler::IsFollowed(const engine::ui::PointerEventData& eventData) const noexcept {
    return _following && eventData.PointerId == _pusherPointerId;
}

bool SwipeHandler::EndFollow(const engine::ui::PointerEventData& eventData) {
    if (!IsFollowed(eventData)) {
        engine::Log::Info("Some Other Pointer Up.");
        return false;
    }
    _following = false;
    _pusherPointerId = -1;
    return true;
}

void SwipeHandler::SetDependencies(engine::render::Camera& camera, model::remote::RemoteDataModel& remoteDataModel,
                                   BubbleFacade& bubbleFacade) noexcept {
    _camera = &camera;
    _remoteDataModel = &remoteDataModel;
    _bubbleFacade = &bubbleFacade;
}

glm::vec3 SwipeHandler::WorldPoint(const glm::vec2& screenPoint) const {
    if (_camera == nullptr) return {screenPoint, 1.0f};
    return _camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f});
}

glm::vec2 SwipeHandler::PanelPoint(const glm::vec2& screenPoint) const {
    if (PusherPanel == nullptr) return screenPoint;
    return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*PusherPanel, screenPoint);
}

float SwipeHandler::AngleFromUp(const glm::vec2& direction) noexcept {
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return 0.0f;
    const float cosine = std::clamp(direction.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

void SwipeHandler::SetOpacity(engine::ui::CanvasGroup* group, float alpha) {
    if (group != nullptr) group->SetAlpha(alpha);
}

void SwipeHandler::UpdateForceMeter(const glm::vec2& force) {
    _meterForce = force;
    if (ForceSlider == nullptr) return;
    float maximum = ForceSlider->MaxValue();
    const model::data::LevelDataPtr level =
        _remoteDataModel != nullptr ? _remoteDataModel->CurrentLevel.Value() : model::data::LevelDataPtr{};
    if (level != nullptr) {
        const bool inAir = _bubbleFacade != nullptr && _bubbleFacade->IsInAir();
        maximum = inAir ? level->InAirForceLimit : model::BubbleFlight::JumpCap(level->ForceLimit);
    }
    if (maximum > 0.0f) ForceSlider->SetMaxValue(maximum);
    // The slider holds its value within its range, so a push beyond the cap shows as a full bar
    // in the warm colour; the cap itself is applied by Jump.
    const float value = glm::length(force);
    ForceSlider->SetValue(value);
    if (engine::RectTransform* fill = ForceSlider->FillRect())
        if (auto* image = fill->GameObject().GetComponent<engine::ui::Image>())
            image->SetColor(value > ForceSlider->MaxValue() ? OverLimit : WithinLimit);
}

void SwipeHandler::ResetForceMeter() {
    _meterForce = glm::vec2(0.0f);
    if (ForceSlider != nullptr) ForceSlider->SetValue(0.0f);
}

void SwipeHandler::Launch(const glm::vec2& force) {
    _launchForce = force;
    ++_launchCount;
    if (_bubbleFacade != nullptr) _bubbleFacade->Jump({force.x, force.y, 0.0f});
}

} // namespace zem::quellar::view
