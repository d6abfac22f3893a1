/*
 * Drives a timer scheduler by hand with chosen frame lengths and checks when its callbacks run.
 * Tick takes the game delta and the real delta, and a timer counts on one of these two clocks.
 * Callbacks run inside Tick and not inside the call that makes the timer, so many tests find the
 * moment of firing by counting ticks. Others end or make timers, throw, or destroy the scheduler
 * from within a callback. The Timers functions use whichever scheduler a scope object has made
 * current.
 */
#include "engine/rx/TimerScheduler.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "engine/rx/Timers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Frames of a fixed real step under a time scale, as the runtime ticks them.
void RunFrames(TimerScheduler& scheduler, int frames, float realStep, float timeScale) {
    // The game delta is scaled and the real one is not, so a scale of 0 stops game time alone.
    for (int i = 0; i < frames; ++i) scheduler.Tick(realStep * timeScale, realStep);
}

struct ClockCase {
    const char* Name;
    float TimeScale;
    TimeKind Clock;
    int FramesUntilFired; // 0.1 s frames until a 1 s one-shot fires; -1: not within 100 frames
};

class TimerClocks : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TimerClocks, OneShotFiresAfterItsClockHasRunItsDelay) {
    const ClockCase& c = GetParam();
    TimerScheduler scheduler;
    int firedAtFrame = -1;
    int frame = 0;
    Subscription timer = scheduler.After(
        1.0f, [&] { firedAtFrame = frame; }, c.Clock);
    // The callback reads this same frame variable, and the loop ends after the frame that fired.
    // At scale 2 a frame adds 0.2 s of game time, so 1 s is reached in frame 5; at scale 0 all 100
    // frames pass and firedAtFrame stays -1.
    for (frame = 1; frame <= 100 && firedAtFrame < 0; ++frame) RunFrames(scheduler, 1, 0.1f, c.TimeScale);
    EXPECT_EQ(firedAtFrame, c.FramesUntilFired);
    // A one-shot that has fired is over, so the handle stays active only in the case that expects
    // -1.
    EXPECT_EQ(timer.IsActive(), c.FramesUntilFired < 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimerClocks,
                         ::testing::Values(ClockCase{"GameScale1", 1.0f, TimeKind::Game, 10},
                                           ClockCase{"GameScale2", 2.0f, TimeKind::Game, 5},
                                           ClockCase{"GamePaused", 0.0f, TimeKind::Game, -1},
                                           ClockCase{"RealPaused", 0.0f, TimeKind::Real, 10},
                                           ClockCase{"RealScale2", 2.0f, TimeKind::Real, 10}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST(TimerScheduler, SixtyHertzFramesReachAOneAndAHalfSecondTimerOnTime) {
    TimerScheduler scheduler;
    int fired = 0;
    Subscription timer = scheduler.After(1.5f, [&] { ++fired; });
    // 89 frames make about 1.483 s and the 90th completes 1.5 s. A 60th of a second is not exact
    // as a float, so the timer must tolerate a tiny rounding error to fire in frame 90 and not 91.
    RunFrames(scheduler, 89, 1.0f / 60.0f, 1.0f);
    EXPECT_EQ(fired, 0);
    RunFrames(scheduler, 1, 1.0f / 60.0f, 1.0f);
    EXPECT_EQ(fired, 1);
    RunFrames(scheduler, 200, 1.0f / 60.0f, 1.0f);
    EXPECT_EQ(fired, 1);
}

TEST(TimerScheduler, PeriodicFirstTickAtOnceOrAfterAPeriod) {
    TimerScheduler scheduler;
    std::vector<int> atOnce;
    std::vector<int> delayed;
    std::vector<int> custom;
    int frame = 0;
    Subscription a = scheduler.Every(
        1.0f, [&] { atOnce.push_back(frame); }, true);
    Subscription b = scheduler.Every(
        1.0f, [&] { delayed.push_back(frame); }, false);
    // The first number is the wait before the first run and the second the period: 0.5 s is frame
    // 5, then every tenth frame follows.
    Subscription c = scheduler.Periodic(0.5f, 1.0f, [&] { custom.push_back(frame); });
    EXPECT_TRUE(atOnce.empty()); // never inside the call that made it
    for (frame = 1; frame <= 25; ++frame) scheduler.Tick(0.1f, 0.1f);
    // The at-once tick stands for t = 0, so the next ones fall at t = 1 s and 2 s like the others.
    EXPECT_EQ(atOnce, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(delayed, (std::vector<int>{10, 20}));
    EXPECT_EQ(custom, (std::vector<int>{5, 15, 25}));
}

TEST(TimerScheduler, LongFrameFiresOnceAndDoesNotCatchUpLater) {
    TimerScheduler scheduler;
    int fired = 0;
    Subscription timer = scheduler.Every(1.0f, [&] { ++fired; });
    scheduler.Tick(5.5f, 5.5f);
    EXPECT_EQ(fired, 1);
    scheduler.Tick(0.5f, 0.5f);
    // The clock stands at 6.0 s without a new call. The next run is due a full period after the
    // late one, at 6.5 s, and not on the old grid of whole seconds.
    EXPECT_EQ(fired, 1);
    scheduler.Tick(0.5f, 0.5f);
    EXPECT_EQ(fired, 2);
}

TEST(TimerScheduler, EveryFrameGetsTheDeltaOfItsClock) {
    TimerScheduler scheduler;
    std::vector<float> game;
    std::vector<float> real;
    int plain = 0;
    Subscription a = scheduler.EveryFrame([&](float dt) { game.push_back(dt); });
    Subscription b = scheduler.EveryFrame([&](float dt) { real.push_back(dt); }, TimeKind::Real);
    Subscription c = scheduler.EveryFrame([&] { ++plain; });
    // A paused frame: the game clock's callback still runs and gets a delta of 0.
    scheduler.Tick(0.0f, 0.02f);
    scheduler.Tick(0.04f, 0.02f);
    EXPECT_EQ(game, (std::vector<float>{0.0f, 0.04f}));
    EXPECT_EQ(real, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(plain, 2);
}

TEST(TimerScheduler, TimersDisposedInsideTheirOwnCallbackStop) {
    TimerScheduler scheduler;
    int periodic = 0;
    int frames = 0;
    int oneShot = 0;
    // The handles are declared before the timers because each callback ends its own timer through
    // one of them.
    Subscription p;
    Subscription f;
    Subscription o;
    p = scheduler.Every(0.0f, [&] {
        // A period of 0 means one call per tick, so the second tick ends this timer and the
        // remaining three pass without it.
        if (++periodic == 2) p.Dispose();
    });
    f = scheduler.EveryFrame([&](float) {
        ++frames;
        f.Dispose();
    });
    o = scheduler.After(0.0f, [&] {
        ++oneShot;
        EXPECT_FALSE(o.IsActive()); // a one-shot has ended when it runs
        o.Dispose();
    });
    RunFrames(scheduler, 5, 0.1f, 1.0f);
    EXPECT_EQ(periodic, 2);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

TEST(TimerScheduler, DisposingALaterTimerFromACallbackStopsItInTheSameTick) {
    TimerScheduler scheduler;
    int later = 0;
    Subscription second;
    // The handle "second" is still empty here, but the callback reads it only during Tick, when it
    // has been assigned.
    Subscription first = scheduler.After(0.0f, [&] { second.Dispose(); });
    second = scheduler.After(0.0f, [&] { ++later; });
    // Both timers are due in this tick. The one made first runs first, so it can still stop the
    // other.
    scheduler.Tick(0.1f, 0.1f);
    EXPECT_EQ(later, 0);
}

TEST(TimerScheduler, TimerMadeInACallbackStartsAtTheNextTick) {
    TimerScheduler scheduler;
    CompositeDisposable timers;
    std::vector<int> order;
    int tick = 0;
    timers.Add(scheduler.After(0.0f, [&] {
        order.push_back(tick);
        // The factor 10 tells the inner timer from the outer: 20 means it ran in tick 2, while a
        // run in the tick that made it would give 10.
        timers.Add(scheduler.After(0.0f, [&] { order.push_back(tick * 10); }));
    }));
    for (tick = 1; tick <= 3; ++tick) scheduler.Tick(0.1f, 0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 20}));
}

TEST(TimerScheduler, ThrowingCallbackIsLoggedAndTheOthersRun) {
    LogCapture capture;
    TimerScheduler scheduler;
    int periodicCalls = 0;
    int other = 0;
    Subscription bad = scheduler.Every(0.0f, [&] {
        ++periodicCalls;
        throw std::runtime_error("broken handler");
    });
    Subscription good = scheduler.EveryFrame([&](float) { ++other; });
    scheduler.Tick(0.1f, 0.1f);
    scheduler.Tick(0.1f, 0.1f);
    // An exception does not end a periodic timer: it runs again in the second tick, and each throw
    // is logged once.
    EXPECT_EQ(periodicCalls, 2);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(capture.Count(LogLevel::Exception, "broken handler"), 2u);
}

TEST(TimerScheduler, DestroyedSchedulerLeavesHarmlessHandles) {
    Subscription timer;
    {
        TimerScheduler scheduler;
        // Declared after the scheduler and so destroyed before it, which keeps Current from
        // pointing at a dead scheduler.
        TimerScheduler::CurrentScope scope(scheduler);
        timer = Timers::After(1.0f, [] {});
        EXPECT_TRUE(timer.IsActive());
    }
    EXPECT_EQ(TimerScheduler::Current(), nullptr);
    EXPECT_FALSE(timer.IsActive());
    timer.Dispose();
}

TEST(TimerScheduler, SchedulerDestroyedByItsOwnCallbackStopsTheTick) {
    auto scheduler = std::make_unique<TimerScheduler>();
    int later = 0;
    // Destroys the scheduler while its Tick is on the call stack, so Tick must stop without
    // touching its timers again.
    Subscription a = scheduler->EveryFrame([&](float) { scheduler.reset(); });
    Subscription b = scheduler->EveryFrame([&](float) { ++later; });
    scheduler->Tick(0.1f, 0.1f);
    EXPECT_EQ(later, 0);
}

TEST(Timers, UseTheCurrentSchedulerAndFailClearlyWithoutOne) {
    // No scope is open yet, so there is no scheduler that could take the timer.
    EXPECT_THROW((void)Timers::After(1.0f, [] {}), Error);
    TimerScheduler outer;
    TimerScheduler inner;
    int fired = 0;
    TimerScheduler::CurrentScope outerScope(outer);
    {
        TimerScheduler::CurrentScope innerScope(inner);
        // Detached so that the timer outlives this statement. It belongs to inner, which was
        // current when it was made, so ticking outer does not run it.
        Timers::After(0.0f, [&] { ++fired; }).Detach();
    }
    EXPECT_EQ(TimerScheduler::Current(), &outer);
    outer.Tick(0.1f, 0.1f);
    EXPECT_EQ(fired, 0);
    inner.Tick(0.1f, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST(TimerScheduler, BadArgumentsAreRejected) {
    TimerScheduler scheduler;
    EXPECT_THROW((void)scheduler.After(1.0f, nullptr), std::invalid_argument);
    EXPECT_THROW((void)scheduler.Every(-1.0f, [] {}), std::invalid_argument);
    // NaN compares false with every number, so a test for a negative period alone would let it
    // through.
    EXPECT_THROW((void)scheduler.Periodic(0.0f, std::nanf(""), [] {}), std::invalid_argument);
    EXPECT_THROW((void)scheduler.EveryFrame(std::function<void(float)>()), std::invalid_argument);
    // A rejected call must not leave a half-made timer behind.
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

} // namespace
} // namespace engine
