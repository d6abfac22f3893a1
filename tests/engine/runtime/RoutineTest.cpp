// Routines: the waits, nesting, time scale, stopping (explicitly, by destruction, by
// deactivation, from inside) and failures.
#include "tests/engine/runtime/RuntimeTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Timers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

using testing::Journal;
using Lines = std::vector<std::string>;

// Has no behaviour of its own; it gives routines a component to belong to.
struct Host : Component {};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // Points to a flag outside the coroutine, so the result can still be read after the frame is
    // gone.
    bool* Destroyed;
    ~FrameGuard() { *Destroyed = true; }
};

class RoutineTest : public ::testing::Test {
protected:
    Journal journal; // outlives the runtime, whose teardown still reports to it
    Runtime runtime;
    // Comes after runtime because creating the object needs one to exist.
    Host& host = GameObject::Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndNextFrameResumesInTheFollowingFrame) {
    // The lambda is kept in a named local on purpose. A coroutine lambda reads its captures
    // through the closure object, so a temporary closure would be gone by the time the routine
    // resumes.
    auto routine = [&]() -> Routine {
        journal.Add("a");
        co_await NextFrame{};
        journal.Add("b:" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        journal.Add("c:" + std::to_string(Time::FrameCount()));
    };
    RoutineHandle handle = host.StartRoutine(routine());
    EXPECT_EQ(journal.Lines, (Lines{"a"}));
    EXPECT_TRUE(handle.IsRunning());
    runtime.RunFrames(3, 0.02);
    // FrameCount already reads 1 while the first frame runs, so the two waits end in frames 1 and
    // 2. The third frame finds nothing left to resume.
    EXPECT_EQ(journal.Lines, (Lines{"a", "b:1", "c:2"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(host.RoutineCount(), 0u);
}

// At scale 2 a frame of 0.1 s advances game time by 0.2 s, so a wait of 1 s ends in frame 5.
struct ScaleCase {
    float Scale;
    int GameWaitFrames; // frames of 0.1 s until a 1 s game-time wait ends; -1: never (in 30)
};

class RoutineTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineTimeScale, GameTimeWaitsAndTimersScaleRealTimeWaitsDoNot) {
    const ScaleCase c = GetParam();
    Runtime runtime;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    Time::SetTimeScale(c.Scale);
    // The start value -1 survives if a wait never ends, which is what the scale 0 row expects for
    // the game-time wait and the timer.
    std::int64_t gameDone = -1;
    std::int64_t realDone = -1;
    std::int64_t timerDone = -1;
    auto game = [&]() -> Routine {
        co_await WaitForSeconds{1.0f};
        gameDone = Time::FrameCount();
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        realDone = Time::FrameCount();
    };
    host.StartRoutine(game());
    host.StartRoutine(real());
    Subscription timer = Timers::After(1.0f, [&] { timerDone = Time::FrameCount(); });
    runtime.RunFrames(30, 0.1);
    EXPECT_EQ(gameDone, c.GameWaitFrames);
    EXPECT_EQ(timerDone, c.GameWaitFrames);
    // Real time ignores the scale: ten frames of 0.1 s end this wait in each row, even with game
    // time stopped.
    EXPECT_EQ(realDone, 10);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 10}, ScaleCase{2.0f, 5}, ScaleCase{0.0f, -1}));

TEST_F(RoutineTest, AWaitOfNaNSecondsIsLoggedAndLastsOneFrame) {
    LogCapture log;
    auto routine = [&]() -> Routine {
        // Ordered comparisons with NaN are false, so a plain check for elapsed time might never
        // end the wait. Both kinds of wait are expected to log an error and resume in the next
        // frame.
        co_await WaitForSeconds{std::nanf("")};
        journal.Add("game:" + std::to_string(Time::FrameCount()));
        co_await WaitForSecondsRealtime{std::nanf("")};
        journal.Add("real:" + std::to_string(Time::FrameCount()));
    };
    host.StartRoutine(routine());
    runtime.RunFrames(3, 0.02);
    EXPECT_EQ(journal.Lines, (Lines{"game:1", "real:2"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "wait NaN seconds"), 2u);
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesInTheSameFrameAfterUpdates) {
    struct Updater : Component {
        Journal* J;
        void Update() override { J->Add("Update"); }
    };
    // The component is built without arguments, so the journal has to be set before the first
    // frame calls Update.
    GameObject::Create("u").AddComponent<Updater>().J = &journal;
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        journal.Add("next");
        co_await WaitForEndOfFrame{};
        journal.Add("end");
    };
    // Lets the updater get through its first frame, whose entry is then cleared, so the list below
    // covers one frame only.
    runtime.RunFrame(0.02);
    journal.Clear();
    host.StartRoutine(routine()); // between frames 1 and 2
    runtime.RunFrame(0.02);
    // A routine started between frames resumes from NextFrame in the very next one, after the
    // updates, and the end-of-frame wait finishes in that same frame.
    EXPECT_EQ(journal.Lines, (Lines{"Update", "next", "end"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrameAndDoesNotWaitWhenAlreadyTrue) {
    int counter = 0;
    bool done = false;
    auto routine = [&]() -> Routine {
        // A condition that already holds does not suspend, so "immediate" is recorded inside
        // StartRoutine.
        co_await WaitUntil{[] { return true; }};
        journal.Add("immediate");
        co_await WaitUntil{[&] { return counter >= 3; }};
        done = true;
    };
    host.StartRoutine(routine());
    EXPECT_EQ(journal.Lines, (Lines{"immediate"}));
    // The counter goes up before each frame, so the condition first holds in the third. The limit
    // of 5 keeps a broken wait from looping forever.
    for (int i = 0; i < 5 && !done; ++i) {
        ++counter;
        runtime.RunFrame(0.02);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndPassExceptionsToTheirCaller) {
    // The number is taken by value and so is copied into the coroutine frame, where it is still
    // valid after the wait.
    auto inner = [&](int n) -> Routine {
        journal.Add("inner" + std::to_string(n));
        co_await NextFrame{};
        if (n == 2) throw std::runtime_error("inner failed");
        journal.Add("inner" + std::to_string(n) + " done");
    };
    auto outer = [&]() -> Routine {
        // Awaiting a routine runs it at once up to its first wait. Start records "inner1"; frame 1
        // finishes it, goes on to "between" and enters the second; frame 2 throws and reaches the
        // end of outer.
        co_await inner(1);
        journal.Add("between");
        try {
            // The exception is thrown a frame after the call, yet it must arrive at this await as
            // if the call had been an ordinary one.
            co_await inner(2);
        } catch (const std::runtime_error& e) {
            journal.Add(std::string("caught ") + e.what());
        }
        journal.Add("outer done");
    };
    host.StartRoutine(outer());
    runtime.RunFrames(3, 0.02);
    EXPECT_EQ(journal.Lines,
              (Lines{"inner1", "inner1 done", "between", "inner2", "caught inner failed", "outer done"}));
    EXPECT_EQ(host.RoutineCount(), 0u);
}

TEST_F(RoutineTest, UncaughtExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    auto failing = []() -> Routine {
        // The wait moves the throw into a frame, so it happens while the scheduler is resuming
        // routines and not inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    int ticks = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    host.StartRoutine(failing());
    host.StartRoutine(counting());
    runtime.RunFrames(3, 0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine broke"));
    EXPECT_EQ(ticks, 3);
    // The failed routine is gone from the host and the endless one is still there, having run in
    // all three frames.
    EXPECT_EQ(host.RoutineCount(), 1u);
}

TEST_F(RoutineTest, StoppingDestroysTheCoroutineFrameWhateverStopsIt) {
    enum class How { Handle, All, DestroyHost, DeactivateHost, Itself };
    for (How how : {How::Handle, How::All, How::DestroyHost, How::DeactivateHost, How::Itself}) {
        // Each round gets a host of its own, since some ways of stopping destroy or deactivate it.
        Host& target = GameObject::Create("target").AddComponent<Host>();
        bool destroyed = false;
        int resumes = 0;
        RoutineHandle handle;
        auto routine = [&]() -> Routine {
            // Lives in the coroutine frame, so its destructor proves that the frame was destroyed
            // and not merely left suspended.
            FrameGuard guard{&destroyed};
            for (;;) {
                co_await NextFrame{};
                ++resumes;
                // The routine is running when it stops itself, and a coroutine may be destroyed
                // only while suspended, so its frame has to last until it reaches the next wait.
                // The handle is captured by reference and has been assigned by then, because the
                // first part of the routine does not read it.
                if (how == How::Itself) target.StopRoutine(handle);
            }
        };
        handle = target.StartRoutine(routine());
        runtime.RunFrame(0.02);
        ASSERT_EQ(resumes, 1);
        switch (how) {
        case How::Handle: target.StopRoutine(handle); break;
        case How::All: target.StopAllRoutines(); break;
        case How::DestroyHost: Object::Destroy(target.GameObject()); break;
        case How::DeactivateHost: target.GameObject().SetActive(false); break;
        // Already stopped from inside during the frame above.
        case How::Itself: break;
        }
        runtime.RunFrames(3, 0.02);
        EXPECT_TRUE(destroyed) << static_cast<int>(how);
        // Destruction waits for the end of the frame: the routine runs once more until then.
        EXPECT_EQ(resumes, how == How::DestroyHost ? 2 : 1) << static_cast<int>(how);
        // No round may leave a routine behind in the scheduler, or the next round would start from
        // a wrong count.
        EXPECT_EQ(runtime.Routines().ActiveCount(), 0u) << static_cast<int>(how);
    }
}

TEST_F(RoutineTest, DisablingTheHostKeepsItsRoutinesRunning) {
    int resumes = 0;
    auto routine = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++resumes;
        }
    };
    host.StartRoutine(routine());
    // Disabling the component is not the same as deactivating its GameObject, which stops the
    // routines.
    host.SetEnabled(false);
    runtime.RunFrames(2, 0.02);
    EXPECT_EQ(resumes, 2);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    LogCapture log;
    host.GameObject().SetActive(false);
    bool ran = false;
    auto routine = [&]() -> Routine {
        ran = true;
        co_return;
    };
    RoutineHandle handle = host.StartRoutine(routine());
    // Calling the lambda creates the coroutine without running its body. The refused start
    // therefore runs nothing, not even the part before a first wait, and the handle reports that
    // it is not running.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, StaleHandleDoesNotStopARoutineThatReusedItsRecord) {
    auto quick = []() -> Routine { co_return; };
    // This routine has no wait, so it finishes inside StartRoutine and its record is free before
    // the next one starts.
    RoutineHandle stale = host.StartRoutine(quick());
    EXPECT_FALSE(stale.IsRunning());
    int resumes = 0;
    auto looping = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++resumes;
        }
    };
    RoutineHandle live = host.StartRoutine(looping());
    // The old handle must be recognised as belonging to a finished routine even if its record is
    // now in use again; otherwise this call would stop the live one.
    host.StopRoutine(stale);
    runtime.RunFrame(0.02);
    EXPECT_TRUE(live.IsRunning());
    EXPECT_EQ(resumes, 1);
}

} // namespace
} // namespace engine
