/*
 * Puts a promise loader through weighted progress, required and optional failures, time-outs,
 * resets and promises added mid-load. A test hands promises to the loader with a weight and a
 * required flag, calls StartLoading for the combined promise, then settles the inputs by hand and
 * reads the percentage, the counters and the log. Settling an input takes effect inside the call,
 * so those expectations need no frame. Time-outs advance only while the runtime runs frames,
 * because the runner given to the loader drives them. A loader used for a second load is Reset in
 * between, once the first has ended.
 */
#include "core/PromiseLoader.hpp"

#include "core/MainThreadRunner.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "tests/core/CoreTestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using zem::core::PromiseLoader;

// Compared for equality with the rejection message, so even the space before the comma counts.
const std::string kTimedOut = "zem::core::PromiseLoader , loader promise timed out!";
// Expected for a required failure during a load as well as for one before StartLoading, despite
// its wording.
const std::string kRequiredFailed =
    "zem::core::PromiseLoader , a required promise failed before the loader promise was created!";

class PromiseLoaderTest : public ::testing::Test {
protected:
    // The combined promise's outcome and every progress it reported.
    struct Outcome {
        bool Resolved = false;
        // Empty means "not rejected"; a test can check that with empty().
        std::string Rejection;
        std::vector<float> Progress;
    };
    // The handlers share ownership of the outcome, so a callback that comes after the test has let
    // go of its pointer still writes to a live object.
    std::shared_ptr<Outcome> Watch(const engine::Promise<void>& combined) {
        auto outcome = std::make_shared<Outcome>();
        combined.Progress([outcome](float p) { outcome->Progress.push_back(p); });
        combined.Done([outcome] { outcome->Resolved = true; },
                      [outcome](const engine::ErrorPtr& e) { outcome->Rejection = e->Message(); });
        return outcome;
    }

    // Members are built from top to bottom and destroyed in reverse. The log capture is therefore
    // in place before the runtime starts, the runner exists before the loader receives it, and the
    // loader goes before the runtime does.
    engine::LogCapture _log;
    engine::Runtime _runtime;
    zem::core::MainThreadRunner& _runner =
        engine::GameObject::Create("runner").AddComponent<zem::core::MainThreadRunner>();
    PromiseLoader _loader{_runner};
};

TEST_F(PromiseLoaderTest, PercentageIsTheWeightedDoneShare) {
    engine::Promise<void> light;
    engine::Promise<int> heavy;
    _loader.AddLoaderPromise(light, 1.0f, true);
    _loader.AddLoaderPromise(heavy, 3.0f, true);
    auto outcome = Watch(_loader.StartLoading(10.0f));
    // Half of weight 3 is 1.5, out of a total weight of 4, which gives 0.375. The light promise
    // adds nothing yet.
    heavy.ReportProgress(0.5f);
    EXPECT_FLOAT_EQ(_loader.GetLoadedPerc(), 0.375f);
    EXPECT_EQ(outcome->Progress, (std::vector<float>{0.375f})); // reported when computed
    // Adds its full weight of 1: (1 + 1.5) / 4 = 0.625.
    light.Resolve();
    EXPECT_FLOAT_EQ(_loader.GetLoadedPerc(), 0.625f);
    heavy.Resolve(7);
    // The last input to settle resolves the combined promise inside its own Resolve call, without
    // a frame.
    EXPECT_TRUE(outcome->Resolved);
    EXPECT_FLOAT_EQ(_loader.GetLoadedPerc(), 1.0f);
    EXPECT_EQ(outcome->Progress.back(), 1.0f);
    // One success line for each of the two inputs; the finish line below belongs to the load as a
    // whole.
    EXPECT_EQ(_log.Count(LogLevel::Info, "loader promise success!"), 2u);
    EXPECT_TRUE(_log.ContainsExact(LogLevel::Info, "promise loader finished!"));
    EXPECT_FALSE(_loader.IsLoading());
}

TEST_F(PromiseLoaderTest, WeightOfZeroOrBelowCountsAsTinyWeight) {
    // NAN is in the list because it compares false with everything, so a plain "weight <= 0" check
    // would let it through and turn the whole percentage into NaN.
    for (float weight : {0.0f, -5.0f, NAN}) {
        PromiseLoader loader{_runner};
        engine::Promise<void> tiny;
        engine::Promise<void> normal;
        loader.AddLoaderPromise(tiny, weight, false);
        loader.AddLoaderPromise(normal, 1.0f, false);
        tiny.Resolve();
        // Only the tiny promise is done, so the share is 0.0001 / (0.0001 + 1). The result is
        // about 1e-4, hence the narrow tolerance. No load has been started: the percentage can be
        // read while promises are still being gathered.
        EXPECT_NEAR(loader.GetLoadedPerc(), 0.0001f / 1.0001f, 1e-7f) << weight;
    }
}

TEST_F(PromiseLoaderTest, DropsInPercentageAreIgnoredUnlessAllowed) {
    for (bool allowDrops : {false, true}) {
        PromiseLoader loader{_runner};
        loader.AllowPercentDrops = allowDrops;
        engine::Promise<void> promise;
        loader.AddLoaderPromise(promise, 1.0f, true);
        auto outcome = Watch(loader.StartLoading(10.0f));
        promise.ReportProgress(0.8f);
        EXPECT_FLOAT_EQ(loader.GetLoadedPerc(), 0.8f);
        promise.ReportProgress(0.4f);
        EXPECT_FLOAT_EQ(loader.GetLoadedPerc(), allowDrops ? 0.4f : 0.8f) << allowDrops;
        // An ignored drop is not reported either: with drops refused, the combined promise hears
        // 0.8 alone; with drops allowed, it hears 0.8 and then 0.4.
        EXPECT_EQ(outcome->Progress.size(), allowDrops ? 2u : 1u);
        // Ends the load before this round's loader goes out of scope.
        promise.Resolve();
    }
}

TEST_F(PromiseLoaderTest, NothingAddedResolvesAtOnceWithFullProgress) {
    // With nothing added these shares have no total to divide by and give NaN. It has to be tested
    // with isnan, since NaN is not equal even to itself.
    EXPECT_TRUE(std::isnan(_loader.GetLoadedSuccessPerc()));
    EXPECT_TRUE(std::isnan(_loader.GetLoadedFailedPerc()));
    // The overall percentage, unlike the two shares above, is 0 for an empty loader, and becomes 1
    // only once the load has started and finished.
    EXPECT_EQ(_loader.GetLoadedPerc(), 0.0f);
    engine::Promise<void> combined = _loader.StartLoading(1.0f);
    EXPECT_TRUE(combined.IsResolved());
    EXPECT_EQ(_loader.GetLoadedPerc(), 1.0f);
}

TEST_F(PromiseLoaderTest, RequiredRejectionBeforeStartRejectsAtStart) {
    engine::Promise<void> required;
    engine::Promise<void> other;
    _loader.AddLoaderPromise(required, 1.0f, true);
    _loader.AddLoaderPromise(other, 1.0f, false);
    // The failure is logged and counted at once, but there is no combined promise yet to carry it.
    // It surfaces as a rejection when StartLoading is called.
    required.Reject(engine::MakeError("disk gone"));
    EXPECT_TRUE(_log.Contains(LogLevel::Exception, "required loader promise failed!: disk gone"));
    EXPECT_EQ(_loader.LoadRequiredFailedCount(), 1);

    engine::Promise<void> combined = _loader.StartLoading(10.0f);
    // An assertion rather than an expectation, because the next line dereferences the rejection
    // error.
    ASSERT_TRUE(combined.IsRejected());
    EXPECT_EQ(combined.RejectionError()->Message(), kRequiredFailed);
    EXPECT_FALSE(_loader.IsLoading());

    // The load is over: the other promise no longer counts.
    other.Resolve();
    EXPECT_EQ(_loader.LoadSuccessCount(), 0);
    (void)combined.Catch([] {});
}

TEST_F(PromiseLoaderTest, RequiredRejectionWhileLoadingRejectsWithTheSameMessage) {
    engine::Promise<void> required;
    _loader.AddLoaderPromise(required, 1.0f, true);
    auto outcome = Watch(_loader.StartLoading(10.0f));
    required.Reject(engine::MakeError("bad"));
    // The combined promise carries the loader's own message; the cause, "bad", is not passed on in
    // it.
    EXPECT_EQ(outcome->Rejection, kRequiredFailed);
}

TEST_F(PromiseLoaderTest, OptionalRejectionCountsAsDone) {
    engine::Promise<void> optional;
    engine::Promise<void> required;
    // The batch call takes type-erased PromiseBase handles, which share state with the originals:
    // rejecting "optional" below reaches the loader.
    _loader.AddLoaderPromises(std::vector<engine::PromiseBase>{optional}, 1.0f, false);
    _loader.AddLoaderPromise(required, 1.0f, true);
    auto outcome = Watch(_loader.StartLoading(10.0f));
    optional.Reject(engine::MakeError("no ads today"));
    EXPECT_TRUE(_log.Contains(LogLevel::Exception, "loader promise failed!no ads today"));
    // A failed optional promise contributes its full weight, so one of two equal weights gives
    // 0.5. If it did not count, the load could not reach 1.
    EXPECT_FLOAT_EQ(_loader.GetLoadedPerc(), 0.5f);
    EXPECT_FALSE(outcome->Resolved);
    required.Resolve();
    EXPECT_TRUE(outcome->Resolved);
    EXPECT_EQ(_loader.GetLoadedPerc(), 1.0f);
    EXPECT_EQ(_loader.LoadFailedCount(), 1);
    EXPECT_EQ(_loader.LoadSuccessCount(), 1);
    // Finished is the sum of one success and one failure, while the two shares below are each
    // taken over both promises.
    EXPECT_EQ(_loader.LoadFinishedCount(), 2);
    EXPECT_FLOAT_EQ(_loader.GetLoadedSuccessPerc(), 0.5f);
    EXPECT_FLOAT_EQ(_loader.GetLoadedFailedPerc(), 0.5f);
}

TEST_F(PromiseLoaderTest, TimeOutResolvesWhenOnlyOptionalPromisesArePending) {
    engine::Promise<void> required;
    engine::Promise<void> optional;
    _loader.AddLoaderPromise(required, 1.0f, true);
    _loader.AddLoaderPromise(optional, 1.0f, false);
    auto outcome = Watch(_loader.StartLoading(0.1f));
    required.Resolve();
    _runtime.RunFrame(0.05); // the routine's first step: 0.05 s left
    EXPECT_FALSE(outcome->Resolved);
    // The second frame uses up the remaining 0.05 s. With the required promise already resolved,
    // running out of time counts as success.
    _runtime.RunFrame(0.05);
    EXPECT_TRUE(outcome->Resolved);
    EXPECT_EQ(_loader.GetLoadedPerc(), 1.0f);
    // The loader gives up waiting but leaves the input itself unsettled, so its owner can still
    // complete it later.
    EXPECT_TRUE(optional.IsPending());
}

TEST_F(PromiseLoaderTest, TimeOutRejectsWhileARequiredPromiseIsPending) {
    engine::Promise<void> required;
    _loader.AddLoaderPromise(required, 1.0f, true);
    auto outcome = Watch(_loader.StartLoading(0.1f));
    // Three frames make 0.15 s, past the 0.1 s limit, with the required promise still open.
    _runtime.RunFrames(3, 0.05);
    EXPECT_EQ(outcome->Rejection, kTimedOut);
    EXPECT_FALSE(_loader.IsLoading());
    required.Resolve(); // late: no counter moves
    EXPECT_EQ(_loader.LoadSuccessCount(), 0);
}

TEST_F(PromiseLoaderTest, LateCallbacksOfAnEarlierLoadChangeNothing) {
    engine::Promise<void> first;
    engine::Promise<void> straggler;
    _loader.AddLoaderPromise(first, 1.0f, true);
    _loader.AddLoaderPromise(straggler, 1.0f, false);
    // The limit equals one frame of 0.05 s, so a single RunFrame ends this load.
    auto firstLoad = Watch(_loader.StartLoading(0.05f));
    first.Resolve();
    _runtime.RunFrame(0.05); // times out with only the optional one pending: resolved
    ASSERT_TRUE(firstLoad->Resolved);

    // Allowed here because the first load is over, although one of its promises is still pending.
    _loader.Reset();
    engine::Promise<void> next;
    _loader.AddLoaderPromise(next, 1.0f, true);
    auto secondLoad = Watch(_loader.StartLoading(10.0f));
    // The straggler was registered for the first load. Its progress and its success must not leak
    // into the second, which has only "next" to wait for.
    straggler.ReportProgress(0.9f);
    straggler.Resolve();
    EXPECT_EQ(_loader.LoadSuccessCount(), 0);
    EXPECT_EQ(_loader.LoadFinishedCount(), 0);
    EXPECT_EQ(_loader.GetLoadedPerc(), 0.0f);
    EXPECT_FALSE(secondLoad->Resolved);
    next.Resolve();
    EXPECT_TRUE(secondLoad->Resolved);
}

TEST_F(PromiseLoaderTest, PromisesAddedBeforeAResetWithoutALoadNoLongerCount) {
    // Two promises gathered, then given up by Reset before any load started: their indices (0
    // and 1) mean nothing in the next load, which has a single promise at index 0.
    engine::Promise<void> droppedFirst;
    engine::Promise<void> droppedSecond;
    _loader.AddLoaderPromise(droppedFirst, 1.0f, true);
    _loader.AddLoaderPromise(droppedSecond, 1.0f, true);
    _loader.Reset();
    engine::Promise<void> kept;
    _loader.AddLoaderPromise(kept, 3.0f, true);
    auto outcome = Watch(_loader.StartLoading(10.0f));

    // Each way an old promise can speak up is tried: progress, success, and failure of a required
    // one. The last would reject the new load if it were still counted.
    droppedSecond.ReportProgress(0.5f);
    droppedSecond.Resolve();
    droppedFirst.Reject(engine::MakeError("gone"));
    EXPECT_EQ(_loader.LoadFinishedCount(), 0);
    EXPECT_EQ(_loader.LoadRequiredFailedCount(), 0);
    EXPECT_EQ(_loader.GetLoadedPerc(), 0.0f);
    EXPECT_TRUE(_loader.IsLoading());
    // Only the promise added after the Reset can finish the load, and it is the one success
    // counted.
    kept.Resolve();
    EXPECT_TRUE(outcome->Resolved);
    EXPECT_EQ(_loader.LoadSuccessCount(), 1);
}

TEST_F(PromiseLoaderTest, TimeOutOfAnEarlierLoadDoesNotEndTheNextOne) {
    engine::Promise<void> quick;
    _loader.AddLoaderPromise(quick, 1.0f, true);
    auto firstLoad = Watch(_loader.StartLoading(0.1f));
    quick.Resolve();
    ASSERT_TRUE(firstLoad->Resolved);
    _loader.Reset();
    engine::Promise<void> slow;
    _loader.AddLoaderPromise(slow, 1.0f, true);
    auto secondLoad = Watch(_loader.StartLoading(1.0f));
    // Ten frames make 0.5 s: beyond the first load's limit but within the second's 1 s. A leftover
    // time-out of the first load would reject the second here.
    _runtime.RunFrames(10, 0.05); // past the first load's 0.1 s
    EXPECT_TRUE(secondLoad->Rejection.empty());
    EXPECT_TRUE(_loader.IsLoading());
    // Twelve more frames bring the total to 1.1 s, so now the second load's own limit has passed.
    _runtime.RunFrames(12, 0.05);
    EXPECT_EQ(secondLoad->Rejection, kTimedOut);
}

TEST_F(PromiseLoaderTest, ResetWhileLoadingIsRefused) {
    engine::Promise<void> pending;
    _loader.AddLoaderPromise(pending, 1.0f, true);
    auto outcome = Watch(_loader.StartLoading(10.0f));
    // A refused Reset throws nothing: it logs and leaves the running load and its count as they
    // were.
    _loader.Reset();
    EXPECT_TRUE(_log.ContainsExact(LogLevel::Exception, "trying to reset a PromiseLoader that is still in use."));
    EXPECT_EQ(_loader.LoadCount(), 1);
    pending.Resolve();
    EXPECT_TRUE(outcome->Resolved);
    // Drops the earlier refusal, so that the zero below speaks for the second Reset alone.
    _log.Clear();
    _loader.Reset();
    EXPECT_EQ(_log.Count(LogLevel::Exception), 0u);
    EXPECT_EQ(_loader.LoadCount(), 0);
}

TEST_F(PromiseLoaderTest, PromisesAddedWhileLoadingExtendTheLoad) {
    engine::Promise<void> a;
    _loader.AddLoaderPromise(a, 1.0f, true);
    auto outcome = Watch(_loader.StartLoading(10.0f));
    std::array<engine::Promise<int>, 2> batch{};
    // The weight applies to each promise of the batch and is not split among them, so the two add
    // 1.0 together.
    _loader.AddLoaderPromises(batch, 0.5f, true);
    std::list<engine::PromiseBase> settled{engine::Promise<void>::Resolved()};
    _loader.AddLoaderPromises(settled, 1.0f, false); // counted at once
    EXPECT_EQ(_loader.LoadCount(), 4);
    EXPECT_EQ(_loader.LoadFinishedCount(), 1);
    a.Resolve();
    batch[0].Resolve(1);
    EXPECT_FALSE(outcome->Resolved);
    // Done weight is 1 + 0.5 + 1 = 2.5 out of 1 + 2 * 0.5 + 1 = 3. The settled promise from the
    // list is part of both sums.
    EXPECT_FLOAT_EQ(_loader.GetLoadedPerc(), 2.5f / 3.0f);
    batch[1].Resolve(2);
    EXPECT_TRUE(outcome->Resolved);
}

TEST_F(PromiseLoaderTest, StartWhileLoadingKeepsTheRunningLoad) {
    engine::Promise<void> pending;
    _loader.AddLoaderPromise(pending, 1.0f, true);
    engine::Promise<void> first = _loader.StartLoading(10.0f);
    engine::Promise<void> second = _loader.StartLoading(10.0f);
    // The second call hands back the promise of the running load, so both callers wait for the
    // same result, and the misuse shows only in the log.
    EXPECT_TRUE(first.SameAs(second));
    EXPECT_EQ(_log.Count(LogLevel::Error, "StartLoading called while a load is running"), 1u);
    pending.Resolve();
    EXPECT_TRUE(first.IsResolved());
}

TEST_F(PromiseLoaderTest, LoaderGoneBeforeItsPromisesIsSafe) {
    engine::Promise<void> pending;
    {
        // Destroyed at the end of the block with its load unfinished, while the promise and the
        // runner live on and may still call back.
        PromiseLoader shortLived{_runner};
        shortLived.AddLoaderPromise(pending, 1.0f, true);
        (void)shortLived.StartLoading(0.1f).Catch([] {});
    }
    pending.ReportProgress(0.5f);
    pending.Resolve();
    _runtime.RunFrames(5, 0.05); // its time-out routine ends quietly
    EXPECT_EQ(_log.Count(LogLevel::Info, "loader promise success!"), 0u);
}

TEST(PromiseLoaderBinding, ProjectContextGivesAFreshWorkingLoaderPerRequest) {
    zem::core::testing::CoreProject project;
    auto& container = project.runtime.ProjectContext().Container();
    PromiseLoader& first = container.Resolve<PromiseLoader>();
    PromiseLoader& second = container.Resolve<PromiseLoader>();
    // Each request yields its own loader. A shared one would mix the promises and counters of
    // unrelated loads, which the LoadCount check on "second" also rules out.
    EXPECT_NE(&first, &second);
    engine::Promise<void> pending;
    first.AddLoaderPromise(pending, 1.0f, true);
    auto combined = first.StartLoading(0.05f);
    (void)combined.Catch([] {});
    EXPECT_EQ(second.LoadCount(), 0);
    // Two frames give 0.1 s against a limit of 0.05 s, and the required promise is still pending,
    // so the load is rejected.
    project.runtime.RunFrames(2, 0.05); // the project's runner drives the time-out
    EXPECT_TRUE(combined.IsRejected());
}

} // namespace
