// Runtime::Run: paced by the platform, ended by a frame or time limit or by a quit request.
#include "engine/base/Log.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/HeadlessPlatform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Timers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

TEST(RunLoop, LimitsEndTheRunAtTheFirstOneReached) {
    auto platform = std::make_unique<HeadlessPlatform>(0.1);
    HeadlessPlatform& clock = *platform;
    Runtime runtime(std::move(platform));
    EXPECT_EQ(runtime.Run({.MaxFrames = 5, .MaxSeconds = std::nullopt}), 5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.5, 1e-9);
    EXPECT_NEAR(clock.Now(), 0.5, 1e-9);
    EXPECT_EQ(runtime.Run({.MaxFrames = 100, .MaxSeconds = 1.0}), 10);
    EXPECT_EQ(Time::FrameCount(), 15);
}

TEST(RunLoop, QuitRequestsEndTheRun) {
    {
        Runtime runtime;
        Subscription hook = runtime.AddHook(FramePhase::AfterUpdate, [&] {
            if (Time::FrameCount() == 3) runtime.RequestQuit();
        });
        EXPECT_EQ(runtime.Run(), 3) << "the frame that asks is the last";
    }
    {
        auto platform = std::make_unique<HeadlessPlatform>();
        HeadlessPlatform& headless = *platform;
        Runtime runtime(std::move(platform));
        Subscription hook = runtime.AddHook(FramePhase::AfterUpdate, [&] {
            if (Time::FrameCount() == 3) headless.RequestQuit(); // as an interrupt would, between frames
        });
        // The platform reports it when the next frame polls its events; that frame still runs.
        EXPECT_EQ(runtime.Run(), 4);
        EXPECT_TRUE(runtime.QuitRequested());
    }
}

struct LastWord {
    int Value = 0;
};

TEST(RunLoop, SignalsStillQueuedWhenTheRunEndsAreDeliveredAndARefiringOneCannotHoldTheExit) {
    {
        std::vector<int> delivered;
        Subscription listener;
        {
            Runtime runtime;
            auto& bus = runtime.ProjectContext().Signals();
            bus.DeclareSignal<LastWord>();
            listener = bus.Subscribe<LastWord>([&](const LastWord& word) { delivered.push_back(word.Value); });
            // Fired after the last frame's delivery, as a save asked for in the last frame is.
            Subscription hook = runtime.AddHook(FramePhase::EndOfFrame, [&] {
                if (Time::FrameCount() == 3) bus.Fire(LastWord{3});
            });
            EXPECT_EQ(runtime.Run({.MaxFrames = 3, .MaxSeconds = std::nullopt}), 3);
            EXPECT_TRUE(delivered.empty());
        }
        EXPECT_EQ(delivered, std::vector<int>{3}) << "delivered once, before the contexts went";
    }
    {
        LogCapture log;
        int deliveries = 0;
        Subscription again;
        {
            Runtime runtime;
            auto& bus = runtime.ProjectContext().Signals();
            bus.DeclareSignal<LastWord>();
            again = bus.Subscribe<LastWord>([&] {
                ++deliveries;
                bus.Fire(LastWord{});
            });
            runtime.RunFrame(0.02);
            bus.Fire(LastWord{});
        }
        EXPECT_GT(deliveries, 0);
        EXPECT_LE(deliveries, 2 * Runtime::ShutdownSignalRounds) << "bounded: the exit is not held";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "still queued"));
    }
}

TEST(RunLoop, AFrameInsideAFrameIsRefused) {
    Runtime runtime;
    LogCapture log;
    int frames = 0;
    Subscription hook = runtime.AddHook(FramePhase::AfterUpdate, [&] {
        ++frames;
        runtime.RunFrame(0.02);
    });
    runtime.RunFrame(0.02);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a frame"));
}

} // namespace
} // namespace engine

// Runtimes destroyed in any order leave the newest survivor current, never a destroyed one.
TEST(RunLoop, TheCurrentRuntimeIsTheNewestLiveOneWhateverTheOrderOfDestruction) {
    EXPECT_EQ(engine::Runtime::Current(), nullptr);
    {
        auto a = std::make_unique<engine::Runtime>();
        auto b = std::make_unique<engine::Runtime>();
        EXPECT_EQ(engine::Runtime::Current(), b.get());
        a.reset(); // not the current one: nothing changes
        EXPECT_EQ(engine::Runtime::Current(), b.get());
        b->RunFrames(3, 0.1);
        EXPECT_EQ(engine::Time::FrameCount(), 3);
        b.reset();
        EXPECT_EQ(engine::Runtime::Current(), nullptr) << "a is gone too";
    }
    {
        auto a = std::make_unique<engine::Runtime>();
        auto b = std::make_unique<engine::Runtime>();
        a->RunFrames(2, 0.1);
        b.reset(); // the current one goes: a, still alive, is current again with its time
        EXPECT_EQ(engine::Runtime::Current(), a.get());
        EXPECT_EQ(engine::Time::FrameCount(), 2);
        engine::Timers::After(0.05f, [] {}).Detach(); // a's scheduler is current
    }
    EXPECT_EQ(engine::Runtime::Current(), nullptr);
}
