#pragma once
// Game and real time of the current runtime, as static accessors for game code.
//   DeltaTime()            the frame's game step: real step (capped at MaximumDeltaTime) x TimeScale;
//                          inside a fixed step it is FixedDeltaTime()
//   UnscaledDeltaTime()    the frame's real step, uncapped
//   GameTime()             game time since start (sum of the game steps)
//   UnscaledTime()         sum of the capped real steps
//   RealtimeSinceStartup() real time since start; never scaled
//   FrameCount()           frames begun so far (1 during the first frame)
//   FixedDeltaTime()       0.02 s by default
// With TimeScale 0 game time and fixed steps stop; real time goes on.
#include <cstdint>

namespace engine {

struct TimeState {
    float DeltaTime = 0.0f;
    float UnscaledDeltaTime = 0.0f;
    float TimeScale = 1.0f;
    float FixedDeltaTime = 0.02f;
    float MaximumDeltaTime = 1.0f / 3.0f;
    double GameTime = 0.0;
    double UnscaledTime = 0.0;
    double RealtimeSinceStartup = 0.0;
    double FixedTime = 0.0;
    double FixedAccumulator = 0.0;
    std::int64_t FrameCount = 0;
    bool InFixedStep = false;
};

class Time {
public:
    static float DeltaTime() noexcept;
    static float UnscaledDeltaTime() noexcept { return State().UnscaledDeltaTime; }
    static float TimeScale() noexcept { return State().TimeScale; }
    // Every game step is cut into fixed steps of FixedDeltaTime, so the time scale is what a frame
    // costs: far endless levels ask for scales in the tens of thousands (25 000 physics steps a
    // frame at 30 000), and a frame would never end. Above this the game runs at this scale.
    static constexpr float MaximumTimeScale = 100.0f;
    // A negative or non-finite scale is refused with an error line; one above MaximumTimeScale
    // is lowered to it, with an error line.
    static void SetTimeScale(float scale);
    static double GameTime() noexcept { return State().GameTime; }
    static double UnscaledTime() noexcept { return State().UnscaledTime; }
    static double RealtimeSinceStartup() noexcept { return State().RealtimeSinceStartup; }
    static double FixedTime() noexcept { return State().FixedTime; }
    static std::int64_t FrameCount() noexcept { return State().FrameCount; }
    static float FixedDeltaTime() noexcept { return State().FixedDeltaTime; }
    // Must be positive; refused with an error line otherwise.
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime() noexcept { return State().MaximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds);
    static bool InFixedStep() noexcept { return State().InFixedStep; }

    // The current runtime's time (a default state when no runtime exists).
    static TimeState& State() noexcept;
    // Used by the runtime: makes `state` current (nullptr: the default state).
    static void SetCurrent(TimeState* state) noexcept;
};

} // namespace engine
