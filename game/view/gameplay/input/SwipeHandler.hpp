#pragma once
// SwipeHandler: what the two swipe controllers share. A drag on the input panel becomes one
// launch force for the player bubble: the finger's start and end are turned into world points
// through the gameplay camera (at depth 1), and their difference times FORCE_MULTIPLIER is the
// force. While dragging, a start marker, a knob under the finger, a direction arrow and a force
// meter show what the release will do. Only one finger drives a drag; the others are logged and
// ignored.
//
// The scene builder sets the rectangles and wires the panel's begin-drag, drag and end-drag
// events to OnPusherBeginDrag, OnPusherDrag and OnPusherEndDrag (content/scenes/GamePlayInputLayout.cpp).
// PusherHandler pushes along the drag; TapperHandler launches against it, like a slingshot.
//
// The types Construct takes are included whole: a file that binds or adds this component needs
// them complete.
#include "engine/render/Camera.hpp"
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/remote/Fwd.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/view/Fwd.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace zem::quellar::view {

class SwipeHandler : public engine::Component {
public:
    // Set by the scene builder.
    // The input panel; finger positions are read in its local coordinates.
    engine::RectTransform* PusherPanel = nullptr;
    // Start marker, placed where the drag began.
    engine::RectTransform* PusherStart = nullptr;
    // Knob, follows the finger.
    engine::RectTransform* PusherKnob = nullptr;
    // Show (opacity 1) or hide (opacity 0) the start marker and the knob.
    engine::ui::CanvasGroup* PusherStartImage = nullptr;
    engine::ui::CanvasGroup* PusherKnobImage = nullptr;
    // Direction arrow, turned to the drag direction.
    engine::RectTransform* DirectionImage = nullptr;
    // Force meter.
    engine::ui::Slider* ForceSlider = nullptr;
    // Optional: the line telling what a drag does, kept over the part of the panel the element
    // buttons leave free (the input facade moves it with the buttons); shown until the first drag.
    engine::RectTransform* HintLabel = nullptr;

    virtual void OnPusherBeginDrag(engine::ui::PointerEventData& eventData) = 0;
    virtual void OnPusherDrag(engine::ui::PointerEventData& eventData) = 0;
    virtual void OnPusherEndDrag(engine::ui::PointerEventData& eventData) = 0;

    // The pointer whose drag is followed; -1 when none (the left mouse button's id is -1 too:
    // IsFollowing tells the two apart).
    int32_t FollowedPointerId() const noexcept { return _pusherPointerId; }
    bool IsFollowing() const noexcept { return _following; }
    // Signed angle of the drag direction in degrees (0 straight up).
    float DirectionAngle() const noexcept { return _directionAngel; }
    // The force the meter shows during a drag (the drag times FORCE_MULTIPLIER).
    glm::vec2 MeterForce() const noexcept { return _meterForce; }
    // The force of the last launch (z 0); zero before the first.
    glm::vec2 LastLaunchForce() const noexcept { return _launchForce; }
    // How many launches this controller handed to the bubble.
    int32_t LaunchCount() const noexcept { return _launchCount; }

protected:
    SwipeHandler() = default;

    // Starts following the event's pointer; false, after the log line, when one is followed.
    // A followed pointer that is no longer down (its drag ended while the controller was hidden
    // or switched off, so its end never came) is dropped first instead of locking the controller.
    bool BeginFollow(const engine::ui::PointerEventData& eventData);
    bool IsFollowed(const engine::ui::PointerEventData& eventData) const noexcept;
    bool FollowIsStale() const;
    // Stops following the event's pointer; false, after the log line, when it is not the one.
    bool EndFollow(const engine::ui::PointerEventData& eventData);

    void SetDependencies(engine::render::Camera& camera, model::remote::RemoteDataModel& remoteDataModel,
                         BubbleFacade& bubbleFacade) noexcept;
    // A screen point through the gameplay camera at depth 1.
    glm::vec3 WorldPoint(const glm::vec2& screenPoint) const;
    // The screen point in the input panel's local coordinates.
    glm::vec2 PanelPoint(const glm::vec2& screenPoint) const;
    // The unsigned angle between `direction` and up, in degrees (0 for a zero direction).
    static float AngleFromUp(const glm::vec2& direction) noexcept;
    static void SetOpacity(engine::ui::CanvasGroup* group, float alpha);
    // The force meter: its maximum is InAirForceLimit in the air, else ForceLimit + EscapeForce;
    // its value the length of `force` (it may show more than its maximum; Jump caps).
    void UpdateForceMeter(const glm::vec2& force);
    void ResetForceMeter();
    // Launches the bubble with `force` (z 0).
    void Launch(const glm::vec2& force);

    engine::render::Camera* _camera = nullptr;
    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
    BubbleFacade* _bubbleFacade = nullptr;

    int32_t _pusherPointerId = -1;
    bool _following = false;
    double _followedPressTime = 0.0;
    glm::vec2 _followedPressPosition{0.0f};
    glm::vec2 _startpos{0.0f};
    glm::vec2 _endpos{0.0f};
    glm::vec3 _worldPositionStart{0.0f};
    glm::vec3 _worldPositionEnd{0.0f};
    glm::vec2 _final{0.0f};
    float _directionAngel = 0.0f;
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 _meterForce{0.0f};
    glm::vec2 _launchForce{0.0f};
    int32_t _launchCount = 0;
};

} // namespace zem::quellar::view
