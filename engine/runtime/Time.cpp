/*
 * Keeps one pointer to the time state in force, and all the accessors work through it. The setters
 * check their value first: one that is not finite or out of range is logged and leaves the state
 * as it was.
 */
#include "engine/runtime/Time.hpp"

#include "engine/base/Log.hpp"

#include <cmath>

namespace engine {

namespace {
TimeState defaultState;
TimeState* currentState = &defaultState;
} // namespace

TimeState& Time::State() noexcept {
    return *currentState;
}

void Time::SetCurrent(TimeState* state) noexcept {
    // Only the pointer is kept, so the caller still owns the state and must switch away before
    // destroying it.
    currentState = state != nullptr ? state : &defaultState;
}

float Time::DeltaTime() noexcept {
    const TimeState& state = State();
    return state.InFixedStep ? state.FixedDeltaTime : state.DeltaTime;
}

void Time::SetTimeScale(float scale) {
    // The finite test comes first because NaN fails every comparison and would pass a bare `scale
    // < 0`.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time.SetTimeScale: {0} is not a valid time scale (it must be finite and >= 0)", scale);
        return;
    }
    if (scale > MaximumTimeScale) {
        Log::Error("Time.SetTimeScale: {0} is above the largest time scale, {1}; the game runs at {1}", scale,
                   MaximumTimeScale);
        scale = MaximumTimeScale;
    }
    State().TimeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Time.SetFixedDeltaTime: {0} is not a valid step (it must be finite and > 0)", seconds);
        return;
    }
    State().FixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Time.SetMaximumDeltaTime: {0} is not a valid step (it must be finite and > 0)", seconds);
        return;
    }
    State().MaximumDeltaTime = seconds;
}

} // namespace engine
