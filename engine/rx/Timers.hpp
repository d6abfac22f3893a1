#pragma once
// engine::Timers: the everyday way to make timers, on TimerScheduler::Current(). Each returns a
// Subscription that ends the timer. With no current scheduler they throw engine::Error (a
// setup fault: the runtime makes its scheduler current before anything runs).
//
// Timers::After(1.5f, f)                      once, after 1.5 s of game time
// Timers::After(2.0f, f, TimeKind::Real)      once, after 2 s of real time
// Timers::Every(1.0f, f, true)                next Tick, then every second
// Timers::EveryFrame([](float dt) {...})      every frame, with the game-time step
// See TimerScheduler.hpp for the timing rules.
#include "engine/rx/Subscription.hpp"
#include "engine/rx/TimeKind.hpp"
#include "engine/rx/TimerScheduler.hpp"

#include <functional>
#include <utility>

namespace engine {

class Timers {
public:
    [[nodiscard]] static Subscription After(float seconds, std::function<void()> action,
                                            TimeKind kind = TimeKind::Game) {
        return Scheduler().After(seconds, std::move(action), kind);
    }
    [[nodiscard]] static Subscription Every(float period, std::function<void()> action, bool firstAtOnce = false,
                                            TimeKind kind = TimeKind::Game) {
        return Scheduler().Every(period, std::move(action), firstAtOnce, kind);
    }
    [[nodiscard]] static Subscription Periodic(float firstDelay, float period, std::function<void()> action,
                                               TimeKind kind = TimeKind::Game) {
        return Scheduler().Periodic(firstDelay, period, std::move(action), kind);
    }
    template <typename F>
    [[nodiscard]] static Subscription EveryFrame(F&& f, TimeKind kind = TimeKind::Game) {
        return Scheduler().EveryFrame(std::forward<F>(f), kind);
    }

private:
    // The current scheduler, or an engine::Error naming the fault.
    static TimerScheduler& Scheduler();
};

} // namespace engine
