/*
 * Exercises the promise type through its public handles, from a single settlement to chains,
 * recovery, progress and type-erased views. Everything runs synchronously: handlers fire inside
 * Resolve, Reject or ReportProgress, or inside Then and Catch when the promise has already
 * settled, so each test can assert on the next line without pumping a loop. Handles are copied
 * freely and share one underlying state, which is how a promise returned from a handler can still
 * be settled from the test body. Log captures and a recorder of unhandled rejections check the
 * side effects that handlers cannot see.
 */
#include "engine/promise/Promise.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"

#include "engine/promise/Promises.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::ErrorPtr;
using engine::MakeError;
using engine::Promise;
using engine::PromiseState;

// Collects unhandled rejections for the test's lifetime.
struct UnhandledRecorder {
    std::vector<std::string> messages;
    // Declared after messages because the callback writes to that vector: members are destroyed in
    // reverse order, so the subscription goes first. The callback also holds this, so a recorder
    // must stay where it was constructed.
    engine::Subscription subscription = engine::Promises::SubscribeUnhandledRejection(
        [this](const ErrorPtr& error) { messages.push_back(error->Message()); });
};

TEST(Promise, ResolvesOnceAndRunsHandlersInOrder) {
    Promise<int> promise;
    std::vector<std::string> calls;
    promise.Then([&](int value) { calls.push_back("a" + std::to_string(value)); });
    promise.Then([&](const int& value) { calls.push_back("b" + std::to_string(value)); });
    EXPECT_EQ(promise.State(), PromiseState::Pending);
    EXPECT_TRUE(calls.empty());

    promise.Resolve(7);
    EXPECT_EQ(promise.State(), PromiseState::Resolved);
    EXPECT_EQ(promise.Value(), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));

    engine::LogCapture log;
    // Both late calls are refused without throwing. Each logs one error, hence the count of 2
    // below, and neither changes the value 7 nor runs the handlers again.
    promise.Resolve(8);
    promise.Reject(MakeError("late"));
    EXPECT_EQ(promise.Value(), 7);
    EXPECT_EQ(promise.State(), PromiseState::Resolved);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "already resolved"), 2u);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Promise, HandlersAddedAfterSettlementRunAtOnce) {
    auto resolved = Promise<std::string>::Resolved("done");
    std::string seen;
    resolved.Then([&](const std::string& value) { seen = value; });
    EXPECT_EQ(seen, "done");

    auto rejected = Promise<void>::Rejected(MakeError("boom"));
    std::string caught;
    rejected.Catch([&](const ErrorPtr& error) { caught = error->Message(); });
    EXPECT_EQ(caught, "boom");
}

TEST(Promise, ThenChainsValuesAndFlattensPromises) {
    Promise<int> source;
    Promise<std::string> inner;
    std::string result;
    // Resolving with 5 passes 10 to the second handler. That handler returns a promise, so the
    // third one receives the inner string and not a promise object.
    source.Then([](int v) { return v * 2; })
        .Then([&](int v) {
            EXPECT_EQ(v, 10);
            return inner;
        })
        .Then([&](const std::string& text) { result = text; });

    source.Resolve(5);
    EXPECT_TRUE(result.empty()) << "the chain waits for the returned promise";
    inner.Resolve("ten");
    EXPECT_EQ(result, "ten");
}

TEST(Promise, HandlersMayReturnErasedPromisesAndCatchMayReturnPromises) {
    Promise<int> loader;
    bool done = false;
    // The explicit return type erases the int, so the next handler can take no argument, yet it
    // still waits for loader to settle.
    Promise<void>::Resolved().Then([&]() -> engine::PromiseBase { return loader; }).Then([&] { done = true; });
    EXPECT_FALSE(done);
    loader.Resolve(1);
    EXPECT_TRUE(done);

    Promise<int> retry;
    int value = 0;
    // The returned promise takes the place of the failed one, so the chain remains a Promise<int>
    // and delivers 9 once retry resolves.
    Promise<int>::Rejected(MakeError("first try")).Catch([&] { return retry; }).Then([&](int v) { value = v; });
    retry.Resolve(9);
    EXPECT_EQ(value, 9);
}

TEST(Promise, VoidChainsAndHandlersWithoutArguments) {
    Promise<void> start;
    int steps = 0;
    // The chain changes type from void to int on the way. One step is counted by its first handler
    // and one by the handler attached to value, which gives 2.
    Promise<int> value = start.Then([&] { ++steps; }).Then([&] { return Promise<int>::Resolved(3); });
    value.Then([&] { ++steps; });
    start.Resolve();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(value.Value(), 3);
}

TEST(Promise, RejectionSkipsThenHandlersUntilCatch) {
    Promise<int> source;
    bool thenRan = false;
    std::string caught;
    source.Then([&](int) { thenRan = true; }).Then([&] { thenRan = true; }).Catch([&](const ErrorPtr& error) {
        // FullText puts the error's type name before the message, whereas Message gives the text
        // alone.
        caught = error->FullText();
    });

    source.Reject(MakeError("broken"));
    EXPECT_FALSE(thenRan);
    EXPECT_EQ(caught, "engine::Error: broken");
}

TEST(Promise, CatchRecoversWithValueOrResolvesVoid) {
    auto recovered = Promise<int>::Rejected(MakeError("x")).Catch([](const ErrorPtr&) { return 42; });
    EXPECT_EQ(recovered.Value(), 42);

    // With nothing to catch, the handler is skipped and the original 1 passes through instead of
    // 42.
    auto passedThrough = Promise<int>::Resolved(1).Catch([](const ErrorPtr&) { return 42; });
    EXPECT_EQ(passedThrough.Value(), 1);

    // A Catch handler that returns nothing turns the Promise<int> into a Promise<void>, which ends
    // up resolved because the error was consumed.
    Promise<void> afterCatch = Promise<int>::Rejected(MakeError("y")).Catch([] {});
    EXPECT_EQ(afterCatch.State(), PromiseState::Resolved);
}

TEST(Promise, ThenWithRejectionHandler) {
    Promise<int> source;
    // Only one of the two handlers runs, and both return a string, so chained has the same type
    // whichever way source settles.
    auto chained = source.Then([](int v) { return std::to_string(v); },
                               [](const ErrorPtr& error) { return "failed: " + error->Message(); });
    source.Reject(MakeError("no disk"));
    EXPECT_EQ(chained.Value(), "failed: no disk");
}

TEST(Promise, ExceptionInHandlerRejectsChainedPromise) {
    struct CustomError : engine::Error {
        CustomError() : engine::Error(engine::TypeName<CustomError>(), "custom") {}
    };
    UnhandledRecorder unhandled;
    std::vector<std::string> caught;
    auto source = Promise<int>::Create();
    source.Then([](int) -> int { throw std::runtime_error("bad value"); }).Catch([&](const ErrorPtr& error) {
        caught.push_back(error->FullText());
    });
    source.Then([](int) { throw CustomError(); }).Catch([&](const ErrorPtr& error) {
        // The thrown object keeps its dynamic type on its way into the chain, so handlers can
        // downcast to a specific error.
        EXPECT_NE(std::dynamic_pointer_cast<const CustomError>(error), nullptr);
        caught.push_back(error->Message());
    });
    // This promise is already rejected, so both handlers run here, before source.Resolve(1). That
    // is why the "unknown" entry comes first in the expected list. The thrown int carries no text
    // of its own and gets a generic message.
    Promise<void>::Rejected(MakeError("first"))
        .Catch([](const ErrorPtr&) { throw 5; })
        .Catch([&](const ErrorPtr& error) { caught.push_back(error->FullText()); });

    source.Resolve(1);
    EXPECT_EQ(caught,
              (std::vector<std::string>{"unknown: Unknown exception", "std::runtime_error: bad value", "custom"}));
    EXPECT_TRUE(unhandled.messages.empty());
}

TEST(Promise, ProgressReachesHandlersAndThenChains) {
    Promise<int> source;
    std::vector<float> direct;
    std::vector<float> chained;
    source.Progress([&](float p) { direct.push_back(p); });
    source.Then([](int v) { return v; }).Progress([&](float p) { chained.push_back(p); });

    source.ReportProgress(0.25f);
    source.ReportProgress(0.5f);
    source.Resolve(1);
    engine::LogCapture log;
    // Progress after settlement is refused and logged, so 0.75 reaches neither list.
    source.ReportProgress(0.75f);
    EXPECT_EQ(direct, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(chained, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already resolved"));
}

TEST(Promise, FlattenedPromiseForwardsProgressAndRejection) {
    Promise<void> outer;
    Promise<int> inner;
    std::vector<float> progress;
    std::string caught;
    auto chained = outer.Then([&] { return inner; });
    chained.Progress([&](float p) { progress.push_back(p); });
    chained.Catch([&](const ErrorPtr& error) { caught = error->Message(); });

    // Runs the handler that returns inner. Only from then on is chained tied to inner, so this
    // must come before the progress report and the rejection.
    outer.Resolve();
    inner.ReportProgress(0.5f);
    inner.Reject(MakeError("inner failed"));
    EXPECT_EQ(progress, (std::vector<float>{0.5f}));
    EXPECT_EQ(caught, "inner failed");
}

TEST(Promise, HandlerMayDropTheLastHandle) {
    // The object that owns the promise goes away while its handler runs.
    auto owner = std::make_unique<Promise<int>>();
    int seen = 0;
    owner->Then([&](int v) {
        seen = v;
        owner.reset();
    });
    Promise<int> copy = *owner;
    // The handler destroys the very handle this call was made on, so Resolve must not touch that
    // handle once handlers have run. The copy shares the state and lets the value be read
    // afterwards.
    owner->Resolve(3);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(copy.Value(), 3);
}

TEST(Promise, ReentrantHandlers) {
    // A progress handler settles the promise mid-walk; a later progress handler must not run.
    Promise<int> promise;
    std::vector<std::string> calls;
    promise.Progress([&](float) {
        calls.push_back("progress1");
        promise.Resolve(5);
    });
    promise.Progress([&](float) { calls.push_back("progress2"); });
    promise.Then([&](int) {
        calls.push_back("then");
        // Attached while settling: runs at once.
        promise.Then([&](int) { calls.push_back("nested"); });
    });
    // Resolve is nested inside the progress walk: progress1 settles the promise, "then" and
    // "nested" run before that inner call returns, and the walk then stops short of progress2.
    promise.ReportProgress(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"progress1", "then", "nested"}));
}

TEST(Promise, RejectWithNullErrorCarriesAnError) {
    Promise<void> promise;
    promise.Reject(nullptr);
    ASSERT_NE(promise.RejectionError(), nullptr);
    EXPECT_EQ(promise.RejectionError()->Message(), "Promise rejected without an error");
    // Takes the rejection so that it does not count as unhandled.
    promise.Catch([] {});
}

TEST(Promise, ValueOfUnresolvedPromiseThrows) {
    Promise<int> pending;
    EXPECT_THROW((void)pending.Value(), engine::Error);
}

TEST(Promise, ErasedViewWatchesMixedPromises) {
    Promise<int> number;
    Promise<void> signal;
    // The erased handles refer to the same promises as number and signal, so settling the
    // originals below is seen through this vector.
    std::vector<engine::PromiseBase> all{number, signal};
    int resolved = 0;
    std::string rejected;
    std::vector<float> progress;
    for (const auto& promise : all) {
        // The view knows no value type, so the fulfilment handler takes no argument. Of the two
        // promises, number adds to resolved and signal goes to the rejection handler.
        promise.Progress([&](float p) { progress.push_back(p); })
            .Then([&] { ++resolved; }, [&](const ErrorPtr& error) { rejected = error->Message(); });
    }
    number.ReportProgress(0.5f);
    number.Resolve(1);
    signal.Reject(MakeError("gone"));
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(rejected, "gone");
    EXPECT_EQ(progress, (std::vector<float>{0.5f}));
    EXPECT_TRUE(all[0].IsResolved());
    EXPECT_TRUE(all[1].IsRejected());
    EXPECT_TRUE(all[0] == number);

    Promise<void> asVoid = Promise<int>::Resolved(2).AsVoid();
    EXPECT_TRUE(asVoid.IsResolved());
}

} // namespace
