// The main-thread runner: the end-of-frame pass, hand-over from other threads, routines and
// timers started from the pass, and web text fetched on a worker thread.
#include "core/MainThreadRunner.hpp"

#include "tests/core/CoreTestSupport.hpp"
#include "tests/support/LocalHttpServer.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zem::core::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class MainThreadRunnerTest : public ::testing::Test {
protected:
    CoreProject project;
    // Initialised from the project, so it has to be declared after it.
    MainThreadRunner& runner = project.runtime.ProjectContext().Container().Resolve<MainThreadRunner>();

    // Advances game time by 0.02 s; the timer test's limits are chosen with this step in mind.
    void Frame() { project.runtime.RunFrame(0.02); }
};

TEST_F(MainThreadRunnerTest, IsMadeWithTheProjectAndReachableThroughInstance) {
    EXPECT_EQ(MainThreadRunner::Instance(), &runner);
    EXPECT_TRUE(runner.GameObject().Scene().IsProjectScene());
}

TEST_F(MainThreadRunnerTest, ActionsRunInQueueOrderAtTheEndOfTheFrameAndOnesQueuedByActionsWaitAFrame) {
    std::vector<std::string> order;
    runner.ExecuteInUpdate([&] { order.push_back("first"); });
    // The inner action is queued while the pass is running. It stays queued through that pass, so
    // an action that queues itself again runs once a frame instead of keeping the pass from
    // ending.
    runner.ExecuteInUpdate([&] {
        order.push_back("second");
        runner.ExecuteInUpdate([&] { order.push_back("queued by second"); });
    });
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(runner.HasActionsQueued());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "queued by second"}));
    EXPECT_FALSE(runner.HasActionsQueued());
}

TEST_F(MainThreadRunnerTest, AnEmptyActionIsAnArgumentErrorNamingActionAndQueuesNothing) {
    try {
        // The refusal comes in the call itself, where the caller can be identified, and not later
        // in the pass.
        runner.ExecuteInUpdate(nullptr);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("action"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(runner.HasActionsQueued());
}

TEST_F(MainThreadRunnerTest, AFailingActionIsLoggedAndTheRestOfItsBatchStillRunsOnce) {
    LogCapture log;
    int ran = 0;
    runner.ExecuteInUpdate([&] { ++ran; });
    runner.ExecuteInUpdate([] { throw std::runtime_error("broken action"); });
    runner.ExecuteInUpdate([&] { ++ran; });
    Frame();
    // The second frame shows that the batch is not kept after a failure: a repeat would take the
    // count past 2 or log the exception twice.
    Frame();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(log.Count(LogLevel::Exception, "broken action"), 1u);
}

TEST_F(MainThreadRunnerTest, ActionsQueuedFromOtherThreadsAllRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 400;
    const std::thread::id mainThread = std::this_thread::get_id();
    // One list per producer, because order is promised only among the actions of a single thread;
    // how the threads interleave is left open.
    std::vector<std::vector<int>> seen(kThreads); // touched on the main thread only
    int offMain = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied, since the loop variable moves on while the thread runs.
        // Likewise the action below copies i, as it runs after that turn of the loop.
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                runner.ExecuteInUpdate([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
                // Gives way at i = 0, 50, 100 and so on up to 350, which helps the producers and
                // the frames interleave.
                if (i % 50 == 0) std::this_thread::yield();
            }
            // Counted after the producer's last action is queued, so a count of four means that
            // nothing more will arrive.
            ++finished;
        });
    }
    // Frames run while the producers queue.
    while (finished.load() < kThreads) Frame();
    for (auto& producer : producers) producer.join();
    // Runs whatever was queued after the last pass in the loop had taken its batch.
    Frame();
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        const std::vector<int>& order = seen[static_cast<std::size_t>(t)];
        // Asserted first because the loop below indexes up to 399: a lost action stops the test
        // here, and a duplicate shows as a wrong size.
        ASSERT_EQ(order.size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(MainThreadRunnerTest, ARoutineStartsInTheNextPassNotInTheCallingCode) {
    bool started = false;
    // The flag is a parameter and not a capture: parameters are kept in the coroutine's frame,
    // while captures stay in the lambda object and last only as long as it does.
    auto routine = [](bool& flag) -> engine::Routine {
        flag = true;
        co_return;
    };
    runner.ExecuteRoutine(routine(started));
    EXPECT_FALSE(started);
    Frame();
    EXPECT_TRUE(started);
}

TEST_F(MainThreadRunnerTest, TimersResolveAfterTheirGameTimeCountedFromTheNextPass) {
    auto zero = engine::Promise<void>::Create();
    const std::int64_t calledIn = engine::Time::FrameCount();
    // Stays at -1 if the timer never resolves, and then fails the comparison with calledIn.
    std::int64_t resolvedIn = -1;
    zero.Then([&] { resolvedIn = engine::Time::FrameCount(); });
    runner.ExecuteTimer(0.0f, zero);
    // Even a timer of zero seconds does not resolve inside the call.
    EXPECT_TRUE(zero.IsPending());

    double firedAt = -1.0;
    const double startedAt = engine::Time::GameTime();
    runner.ExecuteTimer(0.1f, [&] { firedAt = engine::Time::GameTime(); });
    // Twenty frames of 0.02 s make 0.4 s, well past the timer's 0.1 s.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(zero.IsResolved());
    EXPECT_GT(resolvedIn, calledIn) << "not before the first end-of-frame pass after the call";
    // The small allowance covers rounding in the summed frame times. The upper limit adds two and
    // a half frames: the count starts at the next pass, and the timer can fire only on a whole
    // frame.
    EXPECT_GE(firedAt - startedAt, 0.1 - 1e-6);
    EXPECT_LT(firedAt - startedAt, 0.1 + 0.05);
}

class MainThreadRunnerWebTest : public MainThreadRunnerTest {
protected:
    // "/text" answers 200 with a body, anything else 404.
    tests::LocalHttpServer server{[](const std::string& target) {
        using Reply = tests::LocalHttpServer::Reply;
        return std::optional<Reply>(target == "/text" ? Reply{200, "hello from the web", ""}
                                                      : Reply{404, "missing", ""});
    }};

    // Frames until the promise settles; the wall-clock limit only guards against a hang.
    void RunUntilSettled(const engine::PromiseBase& promise) {
        // Uses the steady clock, so a change to the system time neither shortens nor extends the
        // 20 seconds.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (promise.IsPending() && std::chrono::steady_clock::now() < giveUp) {
            Frame();
            // Frames here take almost no real time, so the pause lets the worker thread get on
            // with the request.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this helper, not the test that called it. The tests
        // therefore assert the promise's outcome themselves before reading its value or error.
        ASSERT_FALSE(promise.IsPending());
    }
};

TEST_F(MainThreadRunnerWebTest, GetResolvesOnTheMainThreadWithTheBody) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // A default id matches no running thread, so the last check also fails if the callback was
    // never called.
    std::thread::id resolvedOn;
    engine::Promise<std::string> text = runner.RequestTextFromWwwUrl(server.Url("/text"));
    text.Then([&](const std::string&) { resolvedOn = std::this_thread::get_id(); });
    RunUntilSettled(text);
    ASSERT_TRUE(text.IsResolved());
    EXPECT_EQ(text.Value(), "hello from the web");
    EXPECT_EQ(resolvedOn, mainThread);
}

TEST_F(MainThreadRunnerWebTest, FailuresRejectWithTheUrlAndTheRequestsErrorText) {
    struct Case {
        std::string url;
        std::string errorText; // empty: whatever the transfer reports
    };
    const tests::RefusedPort refusedPort;
    const std::string refused = refusedPort.Url("/text");

    // Two ways to fail: the server answers with an error status, or the transfer gets no answer.
    // The first has a fixed text; the second depends on the transfer, so it need only be present.
    for (const Case& c : {Case{server.Url("/missing"), "HTTP 404"}, Case{refused, ""}}) {
        SCOPED_TRACE(c.url);
        engine::Promise<std::string> text = runner.RequestTextFromWwwUrl(c.url);
        RunUntilSettled(text);
        ASSERT_TRUE(text.IsRejected());
        const std::string prefix = "MainThreadRunner.RequestTextFromWwwUrl Error : url = " + c.url + " , errorMsg = ";
        const std::string& message = text.RejectionError()->Message();
        // rfind from position 0 can match only at the start, which makes this a test of the
        // prefix. It is asserted because the checks below cut the message at the prefix's length.
        ASSERT_EQ(message.rfind(prefix, 0), 0u) << message;
        if (!c.errorText.empty()) {
            EXPECT_EQ(message.substr(prefix.size()), c.errorText);
        } else {
            EXPECT_GT(message.size(), prefix.size()) << "the transfer's own reason is given";
        }
    }
}

} // namespace
} // namespace zem::core::testing
