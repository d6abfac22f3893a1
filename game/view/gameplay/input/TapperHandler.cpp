/*
 * Turns a drag into a launch the opposite way. The start marker stays at the touch, the knob goes
 * to the finger, and the angle and the final force both run from the finger back to the start. As
 * in the push controller, panel coordinates serve the visuals and world points the force, but here
 * no offset separates the markers from the finger.
 */
#include "game/view/gameplay/input/TapperHandler.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/common/Constants.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <glm/geometric.hpp>

namespace zem::quellar::view {

void TapperHandler::Construct(engine::render::Camera& camera, model::remote::RemoteDataModel& remoteDataModel,
                              BubbleFacade& bubbleFacade) {
    SetDependencies(camera, remoteDataModel, bubbleFacade);
}

// Callers dereference the bubble and its arrow straight after this test, so it has to cover both
// pointers.
bool TapperHandler::TutorialArrow() const {
    return _remoteDataModel != nullptr && _remoteDataModel->UserData != nullptr && _remoteDataModel->ShowTutorials() &&
           _bubbleFacade != nullptr && _bubbleFacade->DirectionalArrow != nullptr;
}

void TapperHandler::OnPusherBeginDrag(engine::ui::PointerEventData& eventData) {
    if (!BeginFollow(eventData)) return;
    // Where the finger went down: the drag begins a few pixels later, but the player aimed from
    // the touch.
    _startpos = eventData.PressPosition;
    const glm::vec2 p = PanelPoint(_startpos);
    if (PusherStart != nullptr) PusherStart->SetLocalPosition({p.x, p.y, 0.0f});
    // The picture is placed once here; drag events only turn it.
    if (RenderTexture != nullptr) RenderTexture->SetLocalPosition({p.x, p.y, 0.0f});
    _worldPositionStart = WorldPoint(_startpos);
    SetOpacity(PusherStartImage, 1.0f);
    SetOpacity(PusherKnobImage, 1.0f);
    if (TutorialArrow()) _bubbleFacade->DirectionalArrow->GameObject().SetActive(true);
}

void TapperHandler::OnPusherDrag(engine::ui::PointerEventData& eventData) {
    if (!IsFollowed(eventData)) return;
    const glm::vec2 knob = PanelPoint(eventData.Position);
    if (PusherKnob != nullptr) PusherKnob->SetLocalPosition({knob.x, knob.y, 0.0f});

    const glm::vec2 start = PusherStart != nullptr ? glm::vec2(PusherStart->LocalPosition()) : knob;
    // The launch goes from the finger back through the start: the slingshot's direction.
    _directionAngel = AngleFromUp(start - knob);
    // The sign test is the mirror of the push controller's, because the launch goes right when the
    // knob is left of the start. With the start at (0, 0) and the knob at (-30, -40), the launch
    // direction is (30, 40): about 36.9 degrees from up, made negative to lean right, with a band
    // 50 long.
    if (knob.x < start.x) _directionAngel = -_directionAngel;
    _rotation = glm::angleAxis(glm::radians(_directionAngel), glm::vec3(0.0f, 0.0f, 1.0f));

    if (RenderTexture != nullptr) RenderTexture->SetLocalRotation(_rotation);
    if (DirectionImage != nullptr) DirectionImage->SetLocalRotation(_rotation);
    if (PusherKnob != nullptr) PusherKnob->SetLocalRotation(_rotation);
    if (Band != nullptr) Band->SetSizeWithCurrentAnchors(1, glm::length(start - knob));
    if (TutorialArrow()) _bubbleFacade->DirectionalArrow->SetLocalRotation(_rotation);

    _endpos = eventData.Position;
    _worldPositionEnd = WorldPoint(_endpos);
    // This difference runs along the drag, opposite to the launch. The meter shows only its
    // length, so the bar is right either way, but MeterForce() points against LastLaunchForce().
    _final = glm::vec2(_worldPositionEnd - _worldPositionStart) * Constants::FORCE_MULTIPLIER;
    UpdateForceMeter(_final);
}

void TapperHandler::OnPusherEndDrag(engine::ui::PointerEventData& eventData) {
    if (!EndFollow(eventData)) return;
    SetOpacity(PusherStartImage, 0.0f);
    SetOpacity(PusherKnobImage, 0.0f);

    _endpos = eventData.Position;
    _worldPositionEnd = WorldPoint(_endpos);
    // Start minus end reverses the pull: pressed at world (2, 3) and released at (1, 1), the
    // bubble is sent along (1, 2).
    _final = glm::vec2(_worldPositionStart - _worldPositionEnd);
    if (TutorialArrow()) _bubbleFacade->DirectionalArrow->GameObject().SetActive(false);
    Launch(_final * Constants::FORCE_MULTIPLIER);
    ResetForceMeter();
    // The identity rotation turns the arrow straight up again for the next drag.
    if (DirectionImage != nullptr) DirectionImage->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace zem::quellar::view
