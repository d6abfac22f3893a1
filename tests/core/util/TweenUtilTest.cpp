#include "core/util/TweenUtil.hpp"

#include "core/MainThreadRunner.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using zem::core::util::MainThreadTweenHandle;
using zem::core::util::TweenLerpType;
using zem::core::util::TweenUtil;

// An empty component, there only because a tween's routine needs one to run on.
class Host : public engine::Component {};

// Records every assigned value and the completion.
struct Recorder {
    // Includes the start value, which a tween assigns before its first step.
    std::vector<float> Values;
    int Completions = 0;
    // Empty before completion and also after a normal end, so Completions is needed to tell the
    // two apart. After a cancelled tween it holds the promise that cancelled it.
    std::optional<engine::PromiseBase> CompletedWith;

    // The callback captures this, so the recorder must stay where it is for as long as the tween
    // may call it.
    TweenUtil::AssignAction<float> Assign() {
        return [this](const float& v) { Values.push_back(v); };
    }
    TweenUtil::CompleteAction Complete() {
        return [this](const std::optional<engine::PromiseBase>& promise) {
            ++Completions;
            CompletedWith = promise;
        };
    }
};

class TweenUtilTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in order: the runtime must exist before _host
    // creates a game object.
    engine::Runtime _runtime;
    Host& _host = engine::GameObject::Create("host").AddComponent<Host>();
    Recorder _rec;
};

TEST(TweenEasing, CurvesAndLerpsMatchTheirDefinitions) {
    struct Case {
        TweenLerpType Type;
        float P;
        float Expected;
    };
    const Case cases[] = {
        {TweenLerpType::Linear, 0.3f, 0.3f},           {TweenLerpType::Smooth, 0.0f, 0.0f},
        {TweenLerpType::Smooth, 0.5f, 0.5f},           {TweenLerpType::Smooth, 1.0f, 1.0f},
        {TweenLerpType::Smooth, 0.25f, 0.1464466f},    {TweenLerpType::SmoothStart, 0.25f, 0.1464466f},
        {TweenLerpType::SmoothStart, 0.75f, 0.75f},    {TweenLerpType::SmoothEnd, 0.25f, 0.25f},
        {TweenLerpType::SmoothEnd, 0.75f, 0.8535534f}, {TweenLerpType::SmoothEnd, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TweenUtil::Ease(c.Type, c.P), c.Expected, 1e-5f) << static_cast<int>(c.Type) << " at " << c.P;
    }

    EXPECT_EQ(TweenUtil::LerpInt(0, 10, 0.99f), 9);
    EXPECT_EQ(TweenUtil::LerpInt(10, 0, 0.5f), 5);
    EXPECT_EQ(TweenUtil::LerpInt(0, -10, 0.15f), -2); // floor, not truncation
    EXPECT_FLOAT_EQ(TweenUtil::LerpFloat(0.0f, 10.0f, 1.5f), 15.0f); // not clamped
    EXPECT_EQ(TweenUtil::LerpVector2({0, 0}, {2, 4}, 1.5f), glm::vec2(2, 4)); // clamped
    EXPECT_EQ(TweenUtil::LerpVector3({1, 1, 1}, {3, 3, 3}, -1.0f), glm::vec3(1, 1, 1));
    const engine::render::Color mid = TweenUtil::LerpColor({0, 0, 0, 0}, {1, 0.5f, 0, 1}, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(TweenUtil::LerpColor({0, 0, 0, 0}, {1, 1, 1, 1}, 2.0f), (engine::render::Color{1, 1, 1, 1}));
}

TEST_F(TweenUtilTest, LongFrameAdvancesByClampedTime) {
    (void)TweenUtil::StartTween<float>(_host, 0.0f, {1.0f}, {1.0f}, {TweenLerpType::Linear}, &TweenUtil::LerpFloat,
                                       _rec.Assign());
    // Started outside a frame (frame time 0): the start value, then the value 0 s in.
    ASSERT_EQ(_rec.Values, (std::vector<float>{0.0f, 0.0f}));
    // The 0.2 s frame counts as 0.05 s. The tween is linear from 0 to 1 over 1 s, so its value
    // equals the tween time: 0.05 here, and 0.06 after the 0.01 s frame, which is below the limit
    // and counts in full.
    _runtime.RunFrame(0.2);
    EXPECT_FLOAT_EQ(TweenUtil::GetClampedDeltaTime(), 0.05f);
    ASSERT_EQ(_rec.Values.size(), 3u);
    EXPECT_NEAR(_rec.Values.back(), 0.05f, 1e-6f);
    _runtime.RunFrame(0.01);
    EXPECT_FLOAT_EQ(TweenUtil::GetClampedDeltaTime(), 0.01f);
    EXPECT_NEAR(_rec.Values.back(), 0.06f, 1e-6f);
}

TEST_F(TweenUtilTest, TwoSegmentsPassTheFirstTargetAndEndExactlyOnTheLast) {
    (void)TweenUtil::StartTween<float>(_host, 0.0f, {10.0f, 0.0f}, {1.0f, 1.0f},
                                       {TweenLerpType::Linear, TweenLerpType::Linear}, &TweenUtil::LerpFloat,
                                       _rec.Assign(), _rec.Complete());
    _runtime.RunFrames(19, 0.05);
    EXPECT_NEAR(_rec.Values.back(), 9.5f, 1e-3f);
    _runtime.RunFrames(2, 0.05);
    EXPECT_NEAR(_rec.Values.back(), 9.5f, 0.6f); // just past the turn, on the way down
    const float peak = *std::max_element(_rec.Values.begin(), _rec.Values.end());
    EXPECT_NEAR(peak, 10.0f, 0.01f);
    EXPECT_EQ(_rec.Completions, 0);
    _runtime.RunFrames(25, 0.05);
    EXPECT_EQ(_rec.Values.back(), 0.0f);
    EXPECT_EQ(_rec.Completions, 1);
    EXPECT_FALSE(_rec.CompletedWith.has_value());
    const std::size_t count = _rec.Values.size();
    _runtime.RunFrames(3, 0.05);
    EXPECT_EQ(_rec.Values.size(), count); // ended: nothing more
}

TEST_F(TweenUtilTest, ZeroLengthSegmentIsPassedAtOnceAndTheNextStartsInTheSameStep) {
    (void)TweenUtil::StartTween<float>(_host, 0.0f, {5.0f, 7.0f}, {0.0f, 1.0f},
                                       {TweenLerpType::Linear, TweenLerpType::Linear}, &TweenUtil::LerpFloat,
                                       _rec.Assign());
    // Segment 0 takes no time, so the first step already evaluates segment 1 at 0 s, which is 5.
    // That value is assigned once, not once for each segment.
    EXPECT_EQ(_rec.Values, (std::vector<float>{0.0f, 5.0f}));
    _runtime.RunFrame(0.05);
    // Segment 1 runs from 5 to 7 in 1 s: 5 + 2 * 0.05 = 5.1.
    EXPECT_NEAR(_rec.Values.back(), 5.1f, 1e-5f);

    // Only zero-length segments: start value, then the last target at once.
    Recorder instant;
    (void)TweenUtil::StartTween<float>(_host, 1.0f, {2.0f, 3.0f}, {0.0f, 0.0f},
                                       {TweenLerpType::Linear, TweenLerpType::Smooth}, &TweenUtil::LerpFloat,
                                       instant.Assign(), instant.Complete());
    // The 2 in between is never assigned. No frame has run since the start, so both the last value
    // and the completion come from within StartTween.
    EXPECT_EQ(instant.Values, (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(instant.Completions, 1);
}

TEST_F(TweenUtilTest, DelayAssignsStartOnlyAndCarriesItsOvershoot) {
    (void)TweenUtil::StartTween<float>(_host, 0.0f, {1.0f}, {1.0f}, {TweenLerpType::Linear}, 0.1f,
                                       &TweenUtil::LerpFloat, _rec.Assign());
    _runtime.RunFrames(2, 0.04);
    EXPECT_EQ(_rec.Values, (std::vector<float>{0.0f}));
    _runtime.RunFrame(0.04); // 0.12 s: 0.02 s into the segment
    ASSERT_EQ(_rec.Values.size(), 2u);
    EXPECT_NEAR(_rec.Values.back(), 0.02f, 1e-5f);
}

TEST_F(TweenUtilTest, ResolvedCancellationPromiseStopsAssigningAndCompletesWithIt) {
    auto cancel = engine::Promise<void>::Create();
    (void)TweenUtil::StartTween<float>(_host, 0.0f, {1.0f}, {1.0f}, {TweenLerpType::Smooth}, &TweenUtil::LerpFloat,
                                       _rec.Assign(), _rec.Complete(), cancel);
    _runtime.RunFrames(4, 0.05);
    const std::size_t count = _rec.Values.size();
    cancel.Resolve();
    _runtime.RunFrame(0.05);
    EXPECT_EQ(_rec.Values.size(), count);
    EXPECT_NE(_rec.Values.back(), 1.0f); // no final value
    ASSERT_EQ(_rec.Completions, 1);
    ASSERT_TRUE(_rec.CompletedWith.has_value());
    EXPECT_TRUE(_rec.CompletedWith->SameAs(cancel));
    _runtime.RunFrames(30, 0.05);
    EXPECT_EQ(_rec.Completions, 1);
    EXPECT_EQ(_rec.Values.size(), count);
}

TEST_F(TweenUtilTest, CancellationAtTheEndOfASegmentSkipsTheRest) {
    // The promise is rejected in the frame that finishes segment 0: segment 1 never starts.
    auto cancel = engine::Promise<int>::Create();
    (void)cancel.Catch([] {}); // the rejection is the test's own
    (void)TweenUtil::StartTween<float>(_host, 0.0f, {1.0f, 2.0f}, {0.1f, 1.0f},
                                       {TweenLerpType::Linear, TweenLerpType::Linear}, &TweenUtil::LerpFloat,
                                       _rec.Assign(), _rec.Complete(), cancel);
    _runtime.RunFrame(0.05);
    cancel.Reject(engine::MakeError("stop"));
    _runtime.RunFrame(0.05);
    EXPECT_EQ(_rec.Completions, 1);
    for (float v : _rec.Values) EXPECT_LT(v, 1.0f);
}

TEST_F(TweenUtilTest, StoppedTweenNeitherEndsNorCompletes) {
    engine::RoutineHandle routine = TweenUtil::StartTween<float>(_host, 0.0f, {1.0f}, {0.2f}, {TweenLerpType::Linear},
                                                                 &TweenUtil::LerpFloat, _rec.Assign(), _rec.Complete());
    _runtime.RunFrame(0.05);
    TweenUtil::StopTween(_host, routine);
    EXPECT_FALSE(routine);
    TweenUtil::StopTween(_host, routine); // an empty handle is fine
    const std::size_t count = _rec.Values.size();
    _runtime.RunFrames(10, 0.05);
    EXPECT_EQ(_rec.Values.size(), count);
    EXPECT_EQ(_rec.Completions, 0);
}

TEST_F(TweenUtilTest, BadArgumentsAreRefusedBeforeAnythingRuns) {
    // Varies only the lists and the delay, so each refusal below is down to the one argument that
    // is wrong.
    const auto start = [&](std::vector<float> values, std::vector<float> times, std::vector<TweenLerpType> types,
                           float delay) {
        (void)TweenUtil::StartTween<float>(_host, 0.0f, values, times, types, delay, &TweenUtil::LerpFloat,
                                           _rec.Assign());
    };
    // Values, times and types must have equal lengths. This call lacks a time, the next one a
    // type.
    EXPECT_THROW(start({1.0f, 2.0f}, {1.0f}, {TweenLerpType::Linear, TweenLerpType::Linear}, 0.0f),
                 std::invalid_argument);
    EXPECT_THROW(start({1.0f}, {1.0f}, {}, 0.0f), std::invalid_argument);
    EXPECT_THROW(start({1.0f}, {-1.0f}, {TweenLerpType::Linear}, 0.0f), std::invalid_argument);
    // NaN compares false with everything, so a plain "less than zero" test would let it through.
    EXPECT_THROW(start({1.0f}, {NAN}, {TweenLerpType::Linear}, 0.0f), std::invalid_argument);
    EXPECT_THROW(start({1.0f}, {1.0f}, {TweenLerpType::Linear}, -0.5f), std::invalid_argument);
    EXPECT_THROW((void)TweenUtil::StartTween<float>(_host, 0.0f, {1.0f}, {1.0f}, {TweenLerpType::Linear}, nullptr,
                                                    _rec.Assign()),
                 std::invalid_argument);
    // Not even the start value was assigned, so the arguments are checked before the first
    // callback.
    EXPECT_TRUE(_rec.Values.empty());
}

TEST_F(TweenUtilTest, MainThreadTweenStartsAtTheRunnersPassAndCanBeStoppedBeforeIt) {
    engine::GameObject::Create("runner").AddComponent<zem::core::MainThreadRunner>();
    MainThreadTweenHandle started = TweenUtil::StartMainThreadTween<float>(
        0.0f, {1.0f}, {0.1f}, {TweenLerpType::Linear}, &TweenUtil::LerpFloat, _rec.Assign(), _rec.Complete());
    Recorder never;
    MainThreadTweenHandle stopped = TweenUtil::StartMainThreadTween<float>(
        0.0f, {1.0f}, {0.1f}, {TweenLerpType::Linear}, &TweenUtil::LerpFloat, never.Assign(), never.Complete());
    EXPECT_TRUE(_rec.Values.empty());
    EXPECT_TRUE(started.IsRunning());
    TweenUtil::StopMainThreadTween(stopped);
    EXPECT_FALSE(stopped);

    _runtime.RunFrame(0.05); // the pass: first step, 0.05 s in
    EXPECT_EQ(_rec.Values.size(), 2u);
    _runtime.RunFrames(3, 0.05);
    EXPECT_EQ(_rec.Values.back(), 1.0f);
    EXPECT_EQ(_rec.Completions, 1);
    EXPECT_FALSE(started.IsRunning());
    EXPECT_TRUE(never.Values.empty());
    EXPECT_EQ(never.Completions, 0);

    // Stopped while running: no final value, no completion.
    Recorder halted;
    MainThreadTweenHandle running = TweenUtil::StartMainThreadTween<float>(
        0.0f, {1.0f}, {1.0f}, {TweenLerpType::Linear}, &TweenUtil::LerpFloat, halted.Assign(), halted.Complete());
    _runtime.RunFrames(2, 0.05);
    TweenUtil::StopMainThreadTween(running);
    _runtime.RunFrames(30, 0.05);
    EXPECT_LT(halted.Values.back(), 0.5f);
    EXPECT_EQ(halted.Completions, 0);
}

TEST_F(TweenUtilTest, WaitForTweenTimeCountsClampedFrames) {
    struct Waiter : engine::Component {
        bool Done = false;
        engine::Routine Wait() {
            co_await TweenUtil::WaitForTweenTime(0.1f);
            Done = true;
        }
    };
    Waiter& waiter = engine::GameObject::Create("waiter").AddComponent<Waiter>();
    (void)waiter.StartRoutine(waiter.Wait());
    _runtime.RunFrame(0.2); // counts 0.05
    EXPECT_FALSE(waiter.Done);
    _runtime.RunFrame(0.2);
    EXPECT_TRUE(waiter.Done);
}

} // namespace
