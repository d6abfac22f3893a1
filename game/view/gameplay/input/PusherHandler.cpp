/*
 * Turns a drag into a push along the finger's movement. Begin records the touch as a world point,
 * each drag event redraws the markers and the meter, and end launches the bubble. Two measures run
 * side by side: panel coordinates drive the markers and their angle, while world points give the
 * force, so the marker offset never reaches the launch.
 */
#include "game/view/gameplay/input/PusherHandler.hpp"

#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/common/Constants.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <glm/geometric.hpp>

namespace zem::quellar::view {

void PusherHandler::Construct(engine::render::Camera& camera, model::remote::RemoteDataModel& remoteDataModel,
                              BubbleFacade& bubbleFacade, ElementHandler& elementHandler) {
    SetDependencies(camera, remoteDataModel, bubbleFacade);
    _elementHandler = &elementHandler;
}

void PusherHandler::OnPusherBeginDrag(engine::ui::PointerEventData& eventData) {
    if (!BeginFollow(eventData)) return;
    // Where the finger went down: the drag begins a few pixels later, but the player aimed from
    // the touch.
    _startpos = eventData.PressPosition;
    const glm::vec2 p = PanelPoint(_startpos);
    // The same offset is added to the knob during the drag, so it cancels out of the direction.
    if (PusherStart != nullptr) PusherStart->SetLocalPosition({p.x + _inputArrowSpace, p.y, 0.0f});
    _worldPositionStart = WorldPoint(_startpos);
    SetOpacity(PusherStartImage, 1.0f);
    SetOpacity(PusherKnobImage, 1.0f);
    if (_elementHandler != nullptr) SetOpacity(_elementHandler->DirectionCanvas, 1.0f);
}

void PusherHandler::OnPusherDrag(engine::ui::PointerEventData& eventData) {
    // Moves of other pointers are dropped silently; only their begin and end are logged.
    if (!IsFollowed(eventData)) return;
    const glm::vec2 p = PanelPoint(eventData.Position);
    const glm::vec2 knob{p.x + _inputArrowSpace, p.y};
    if (PusherKnob != nullptr) PusherKnob->SetLocalPosition({knob.x, knob.y, 0.0f});

    // The start is read back from the marker placed at begin. Without a marker the direction is
    // zero and the angle 0, but the force below is still computed.
    const glm::vec2 start = PusherStart != nullptr ? glm::vec2(PusherStart->LocalPosition()) : knob;
    const glm::vec2 direction = knob - start;
    _directionAngel = AngleFromUp(direction);
    // AngleFromUp has no sign, and a positive turn about z is counterclockwise, so a drag to the
    // right needs a negative angle. A direction of (100, 100) gives 45, which becomes -45 and
    // points up and to the right.
    if (knob.x > start.x) _directionAngel = -_directionAngel;
    _rotation = glm::angleAxis(glm::radians(_directionAngel), glm::vec3(0.0f, 0.0f, 1.0f));

    if (DirectionImage != nullptr) DirectionImage->SetLocalRotation(_rotation);
    if (PusherKnob != nullptr) PusherKnob->SetLocalRotation(_rotation);
    if (PusherStart != nullptr) {
        PusherStart->SetLocalRotation(_rotation);
        // Axis 1 is the height: the marker grows to the length of the drag.
        PusherStart->SetSizeWithCurrentAnchors(1, glm::length(direction));
    }
    if (_remoteDataModel != nullptr && _remoteDataModel->UserData != nullptr && _remoteDataModel->ShowTutorials() &&
        _bubbleFacade != nullptr && _bubbleFacade->DirectionalArrow != nullptr)
        _bubbleFacade->DirectionalArrow->SetLocalRotation(_rotation);

    _endpos = eventData.Position;
    _worldPositionEnd = WorldPoint(_endpos);
    _final = glm::vec2(_worldPositionEnd - _worldPositionStart) * Constants::FORCE_MULTIPLIER;
    UpdateForceMeter(_final);
}

void PusherHandler::OnPusherEndDrag(engine::ui::PointerEventData& eventData) {
    if (!EndFollow(eventData)) return;
    SetOpacity(PusherStartImage, 0.0f);
    SetOpacity(PusherKnobImage, 0.0f);
    if (_elementHandler != nullptr) SetOpacity(_elementHandler->DirectionCanvas, 0.0f);

    // The release position is measured anew, so the launch does not depend on the last drag event.
    // Unlike during the drag, _final holds the bare world difference here and the multiplier is
    // applied in the call.
    _endpos = eventData.Position;
    _worldPositionEnd = WorldPoint(_endpos);
    _final = glm::vec2(_worldPositionEnd - _worldPositionStart);
    Launch(_final * Constants::FORCE_MULTIPLIER);
    ResetForceMeter();
}

// Changes only the two opacities. A follow left open by a drag that never ended is dropped by the
// next BeginFollow.
void PusherHandler::Reset() {
    SetOpacity(PusherStartImage, 0.0f);
    SetOpacity(PusherKnobImage, 0.0f);
}

} // namespace zem::quellar::view
