// The order of one frame: events, fixed steps, Start/Update, tickables and routines, signal
// delivery and LateUpdate, render, end of frame, deferred destruction.
#include "tests/engine/runtime/RuntimeTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/ILateTickable.hpp"
#include "engine/di/ITickable.hpp"
#include "engine/di/Installer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Timers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

using testing::Journal;
using Lines = std::vector<std::string>;

// An empty signal: the test cares when it is delivered, not what it carries.
struct Ping {};

class Tickable : public di::ITickable, public di::ILateTickable {
public:
    explicit Tickable(Journal& journal) : _journal(journal) {}
    void Tick() override { _journal.Add("Tick"); }
    void LateTick() override { _journal.Add("LateTick"); }

private:
    Journal& _journal;
};

// Gives the project context the signal and the tickable that the frame test records. The installer
// owns the Tickable itself and binds it by instance, so the object must live as long as the
// container may tick it.
class ProjectInstaller : public di::Installer {
public:
    explicit ProjectInstaller(Journal& journal) : _journal(journal) {}
    void InstallBindings() override {
        // Ping is declared here because the test subscribes to it right after StartProject and
        // Actor fires it later.
        Signals().DeclareSignal<Ping>();
        Container().Bind<Journal>().FromInstance(_journal);
        // One instance is bound to both interfaces, so the same object writes "Tick" in the update
        // part of the frame and "LateTick" in the late part.
        Container().BindInterfacesTo<Tickable, di::ITickable, di::ILateTickable>().FromInstance(_tickable);
    }

private:
    Journal& _journal;
    // Must stay below _journal: members are initialised in declaration order, and this initialiser
    // reads the reference.
    Tickable _tickable{_journal};
};

// Fires Ping in Update of its second frame, destroys its victim, and runs a routine that
// records where it is resumed.
class Actor : public Component {
public:
    Actor(Journal& journal, engine::GameObject* victim) : _journal(journal), _victim(victim) {}
    void Start() override {
        _journal.Add("Start");
        // StartRoutine runs Steps at once up to its first wait. That part records nothing, so the
        // first frame shows no routine entry.
        StartRoutine(Steps());
    }
    void Update() override {
        _journal.Add("Update");
        // The counter is raised before the test, so frame 1 compares 1 and does nothing, frame 2
        // compares 2 and acts, and later frames do nothing again.
        if (++_frames == 2) {
            // Fired in the middle of Update, yet the subscriber's "Ping" is expected after
            // "AfterUpdate": the signal is queued and delivered later in the same frame.
            Runtime::Current()->ProjectContext().Signals().Fire(Ping{});
            // This only requests destruction. The victim's OnDestroy is expected as the last entry
            // of this frame, after the EndOfFrame hook.
            Object::Destroy(_victim);
        }
    }
    void LateUpdate() override { _journal.Add("LateUpdate"); }

private:
    Routine Steps() {
        // Reached during Start in frame 1, so it resumes in frame 2, after the timers and before
        // the AfterUpdate hook.
        co_await NextFrame{};
        _journal.Add("routine:NextFrame");
        // Waits within the same frame: it resumes after Render and just before the EndOfFrame
        // hook.
        co_await WaitForEndOfFrame{};
        _journal.Add("routine:EndOfFrame");
    }
    Journal& _journal;
    engine::GameObject* _victim;
    int _frames = 0;
};

class Victim : public Component {
public:
    explicit Victim(Journal& journal) : _journal(journal) {}
    void OnDestroy() override { _journal.Add("OnDestroy"); }

private:
    Journal& _journal;
};

TEST(FrameOrder, PhasesRunInTheOrderOfTheFrame) {
    Journal journal;
    Runtime runtime;
    // Rendering is off by default, and the "Render" entry would be missing from both expected
    // lists without this.
    runtime.SetRenderEnabled(true);
    runtime.ProjectContext().AddInstaller(std::make_unique<ProjectInstaller>(journal));
    runtime.StartProject();
    Subscription ping = runtime.ProjectContext().Signals().Subscribe<Ping>([&] { journal.Add("Ping"); });

    std::vector<Subscription> hooks;
    auto hook = [&](FramePhase phase, const char* name) {
        // The name pointer is captured by copy because the parameter is gone once this lambda
        // returns, while the hook runs much later. The journal is a local of the test and can be
        // held by reference.
        hooks.push_back(runtime.AddHook(phase, [&journal, name] { journal.Add(name); }));
    };
    hook(FramePhase::EndOfFrame, "EndOfFrame"); // registration order does not matter
    hook(FramePhase::Render, "Render");
    hook(FramePhase::AfterLateUpdate, "AfterLateUpdate");
    hook(FramePhase::AfterUpdate, "AfterUpdate");
    hook(FramePhase::FixedStepCallbacks, "Contacts");
    hook(FramePhase::FixedStep, "FixedStep");
    hook(FramePhase::PlatformEvents, "Events");
    hooks.push_back(runtime.Timers().EveryFrame([&] { journal.Add("Timer"); }));

    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Victim>(journal);
    GameObject::Create("actor").AddComponent<Actor>(journal, &victim);

    // A frame of 0.02 s equals one fixed step, so "FixedStep" and "Contacts" appear exactly once.
    runtime.RunFrame(0.02);
    EXPECT_EQ(journal.Lines,
              (Lines{"Events", "FixedStep", "Contacts", "Start", "Update", "Tick", "Timer", "AfterUpdate", "LateTick",
                     "LateUpdate", "AfterLateUpdate", "Render", "EndOfFrame"}));
    journal.Clear();
    // The second frame has no "Start", and it adds what Actor set off: the two routine entries,
    // the delivered signal and the victim's destruction.
    runtime.RunFrame(0.02);
    EXPECT_EQ(journal.Lines, (Lines{"Events", "FixedStep", "Contacts", "Update", "Tick", "Timer", "routine:NextFrame",
                                    "AfterUpdate", "Ping", "LateTick", "LateUpdate", "AfterLateUpdate", "Render",
                                    "routine:EndOfFrame", "EndOfFrame", "OnDestroy"}));
}

TEST(FrameOrder, RenderHooksAreSkippedHeadless) {
    Runtime runtime;
    EXPECT_FALSE(runtime.RenderEnabled());
    int renders = 0;
    // The hook is accepted although rendering is off; it is just not called in any of the three
    // frames.
    Subscription hook = runtime.AddHook(FramePhase::Render, [&] { ++renders; });
    runtime.RunFrames(3, 0.02);
    EXPECT_EQ(renders, 0);
}

TEST(FrameOrder, HooksRunByOrderAndCanBeRemovedFromInsideAHook) {
    Journal journal; // outlives the runtime, whose teardown still reports to it
    Runtime runtime;
    // The last argument is the order: lower values run first. This hook is registered first but
    // has 10, so it runs after the others.
    Subscription late = runtime.AddHook(
        FramePhase::EndOfFrame, [&] { journal.Add("late"); }, 10);
    // Declared before it is assigned so that the callback can capture it by reference and dispose
    // the very subscription it runs under.
    Subscription self;
    // No order is given, and the default falls between -10 and 10.
    self = runtime.AddHook(FramePhase::EndOfFrame, [&] {
        journal.Add("once");
        self.Dispose();
    });
    Subscription early = runtime.AddHook(
        FramePhase::EndOfFrame, [&] { journal.Add("early"); }, -10);
    runtime.RunFrames(2, 0.02);
    // Frame 1 gives early, once, late; frame 2 gives early, late. Removing a hook while the list
    // is being run must not make the list skip "late".
    EXPECT_EQ(journal.Lines, (Lines{"early", "once", "late", "early", "late"}));
}

// One row of the table: the real length of a frame in seconds, the time scale, the number of
// frames, and the fixed steps expected over all of them.
struct StepCase {
    double Delta;
    float Scale;
    int Frames;
    int Steps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
    const StepCase c = GetParam();
    Runtime runtime;
    Time::SetTimeScale(c.Scale);
    int steps = 0;
    float deltaInStep = 0.0f;
    Subscription hook = runtime.AddHook(FramePhase::FixedStep, [&] {
        ++steps;
        // Inside a fixed step DeltaTime reads the fixed step length, not the length of the frame.
        deltaInStep = Time::DeltaTime();
    });
    runtime.RunFrames(c.Frames, c.Delta);
    EXPECT_EQ(steps, c.Steps);
    // At scale 0 no step runs and deltaInStep keeps its initial 0, so there is nothing to compare.
    if (steps > 0) {
        EXPECT_FLOAT_EQ(deltaInStep, 0.02f);
    }
    // Game time follows the scale and real time does not: ten frames of 0.02 s at scale 2 give 0.4
    // s of game time and 0.2 s of real time.
    EXPECT_NEAR(Time::GameTime(), c.Frames * c.Delta * c.Scale, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), c.Frames * c.Delta, 1e-9);
    EXPECT_EQ(Time::FrameCount(), c.Frames);
}

// Steps are scaled time divided by 0.02 s: 10 frames of 0.01 s make 0.1 s, so 5 steps. A frame of
// 1/60 s is shorter than a step, so the 50 steps in 60 frames also need the remainder to be
// carried from frame to frame.
INSTANTIATE_TEST_SUITE_P(Frames, FixedSteps,
                         ::testing::Values(StepCase{0.02, 1.0f, 10, 10}, StepCase{0.01, 1.0f, 10, 5},
                                           StepCase{1.0 / 60.0, 1.0f, 60, 50}, StepCase{0.02, 2.0f, 10, 20},
                                           StepCase{0.02, 0.0f, 10, 0}));

TEST(FrameTime, LongFramesAreCappedForGameTimeButNotForRealTime) {
    Runtime runtime;
    runtime.RunFrame(2.0);
    // The 2 s frame counts as a third of a second of game time, while the unscaled delta and the
    // real-time clock keep the full 2 s.
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-9);
}

TEST(FrameTime, InvalidTimeScaleIsRefused) {
    Runtime runtime;
    LogCapture log;
    Time::SetTimeScale(-1.0f);
    Time::SetTimeScale(std::nanf(""));
    // A refused value leaves the previous scale in place, and each of the two calls logs its own
    // error.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a valid time scale"), 2u);
}

// A far endless level asks for a time scale of 30 000 (25 000 fixed steps a frame): the scale
// stops at 100, so a frame of 1/60 s does 83 fixed steps and a capped one at most 1667.
TEST(FrameTime, ATimeScaleAboveTheLargestRunsAtTheLargest) {
    Runtime runtime;
    LogCapture log;
    int steps = 0;
    Subscription hook = runtime.AddHook(FramePhase::FixedStep, [&] { ++steps; });
    Time::SetTimeScale(30000.0f);
    EXPECT_EQ(Time::TimeScale(), Time::MaximumTimeScale);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "30000 is above the largest time scale, 100"));
    runtime.RunFrame(1.0 / 60.0);
    // 1/60 s at scale 100 is about 1.667 s, or 83.3 steps of 0.02 s; the third of a step is left
    // over.
    EXPECT_EQ(steps, 83);
    runtime.RunFrame(10.0);
    // The 10 s frame is capped to 1/3 s before scaling, which gives 33.3 s or 1666.7 steps. With
    // the third of a step left from the frame before, that makes 1667.
    EXPECT_EQ(steps, 83 + 1667);
}

} // namespace
} // namespace engine
