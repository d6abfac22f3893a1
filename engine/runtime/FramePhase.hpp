#pragma once
// The places in a frame where other layers plug in work (Runtime::AddHook). A frame runs:
//   PlatformEvents      platform events, input, UI pointer events
//   scene loads and unloads that were requested
//   per fixed step (while accumulated game time >= FixedDeltaTime):
//     FixedStep           the physics step
//     FixedStepCallbacks  trigger and collision callbacks
//   Start of new components, Update
//   context Tick (project, then scenes), timers, routines waiting on a frame or on time
//   AfterUpdate
//   signal buses deliver, context LateTick, LateUpdate
//   AfterLateUpdate     (camera follow, UI layout)
//   Render              (only when rendering is enabled; off headless)
//   routines waiting for the end of the frame
//   EndOfFrame          (the framework's main-thread pass)
//   deferred destruction
#include <cstdint>

namespace engine {

enum class FramePhase : std::uint8_t {
    PlatformEvents,
    FixedStep,
    FixedStepCallbacks,
    AfterUpdate,
    AfterLateUpdate,
    Render,
    EndOfFrame,
};

inline constexpr int FramePhaseCount = 7;

} // namespace engine
