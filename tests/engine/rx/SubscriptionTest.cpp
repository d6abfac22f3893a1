/*
 * Checks the handle that ends a subscription and the set that owns many of them. A handle runs its
 * end action at most once, on Dispose, destruction or assignment, and a move passes that duty on.
 * A set ends what it holds in the order of adding, and once disposed it ends later additions at
 * once. Subjects act as sources where the link between both sides matters; elsewhere plain actions
 * record that they ran.
 */
#include "engine/rx/Subscription.hpp"
#include "engine/rx/CompositeDisposable.hpp"
#include "engine/rx/Subject.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

TEST(Subscription, ActionRunsOnceWhetherDisposedOrDestroyed) {
    int ended = 0;
    {
        Subscription s = Subscription::FromAction([&] { ++ended; });
        EXPECT_TRUE(s.IsActive());
        s.Dispose();
        s.Dispose();
        EXPECT_FALSE(s.IsActive());
    }
    // Two Dispose calls and the destructor were three chances to run the action, and only the
    // first used it.
    EXPECT_EQ(ended, 1);
    {
        Subscription s = Subscription::FromAction([&] { ++ended; });
    }
    EXPECT_EQ(ended, 2);
}

TEST(Subscription, MovingTransfersOwnershipAndAssignmentEndsThePrevious) {
    std::vector<int> ended;
    Subscription a = Subscription::FromAction([&] { ended.push_back(1); });
    Subscription b = std::move(a);
    EXPECT_FALSE(a.IsActive()); // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    // The action belongs to b now, so this must run nothing.
    a.Dispose();
    EXPECT_TRUE(ended.empty());

    // Assigning over an active handle ends it: the 1 is logged here, and the 2 only when b is
    // assigned again.
    b = Subscription::FromAction([&] { ended.push_back(2); });
    EXPECT_EQ(ended, std::vector<int>{1});
    b = Subscription();
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
}

TEST(Subscription, ReentrantDisposeFromItsOwnActionRunsItOnce) {
    int ended = 0;
    // Created empty first, because the action refers to the very handle that will own it.
    auto holder = std::make_unique<Subscription>();
    *holder = Subscription::FromAction([&] {
        ++ended;
        // Enters Dispose again while the outer call is still running the action. The handle must
        // count as ended by then, or this would recurse without end.
        holder->Dispose();
    });
    holder->Dispose();
    EXPECT_EQ(ended, 1);
}

TEST(Subscription, OutlivingItsSourceIsHarmless) {
    Subscription s;
    {
        Subject<int> source;
        s = source.Subscribe([](const int&) {});
        EXPECT_TRUE(s.IsActive());
    }
    // The source died first, and the handle shows it without having been disposed itself.
    EXPECT_FALSE(s.IsActive());
    s.Dispose();
}

TEST(Subscription, DetachLeavesTheLinkRunning) {
    Subject<int> source;
    int calls = 0;
    {
        Subscription s = source.Subscribe([&](const int&) { ++calls; });
        // Gives up the handle's duty to end the link, so leaving the scope does not cut it and the
        // callback still hears the source.
        s.Detach();
    }
    source.OnNext(1);
    EXPECT_EQ(calls, 1);
}

TEST(CompositeDisposable, DisposeEndsAllInOrderAndLaterAddsEndAtOnce) {
    std::vector<int> ended;
    CompositeDisposable set;
    set.Add(Subscription::FromAction([&] { ended.push_back(1); }));
    set += Subscription::FromAction([&] { ended.push_back(2); });
    EXPECT_EQ(set.Count(), 2u);
    set.Dispose();
    EXPECT_TRUE(set.IsDisposed());
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));

    // A disposed set keeps nothing: the handle ends within Add, so 3 is logged and the count stays
    // 0.
    set.Add(Subscription::FromAction([&] { ended.push_back(3); }));
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(set.Count(), 0u);
    set.Dispose();
    EXPECT_EQ(ended.size(), 3u);
}

TEST(CompositeDisposable, DestructorEndsEverything) {
    Subject<int> source;
    {
        CompositeDisposable set;
        set.Add(source.Subscribe([](const int&) {}));
        set.Add(source.Subscribe([](const int&) {}));
        EXPECT_EQ(source.SubscriberCount(), 2u);
    }
    EXPECT_EQ(source.SubscriberCount(), 0u);
}

TEST(CompositeDisposable, DisposingFromInsideAHeldCallbackIsSafe) {
    Subject<int> source;
    CompositeDisposable set;
    int first = 0;
    int second = 0;
    set.Add(source.Subscribe([&](const int&) {
        ++first;
        // Ends the subscription whose callback is running and the one after it, so the second
        // misses even the event under way.
        set.Dispose();
        set.Add(source.Subscribe([](const int&) {})); // ends at once
    }));
    set.Add(source.Subscribe([&](const int&) { ++second; }));
    source.OnNext(1);
    source.OnNext(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(source.SubscriberCount(), 0u);
}

TEST(CompositeDisposable, ReplacingASetEndsWhatItHeld) {
    // A state starting a new visit: `Disposables = CompositeDisposable()`.
    Subject<int> source;
    CompositeDisposable set;
    set.Add(source.Subscribe([](const int&) {}));
    CompositeDisposable fresh;
    fresh.Add(source.Subscribe([](const int&) {}));
    // Ends the old subscription and takes over the one in fresh, which leaves one of the two on
    // the source.
    set = std::move(fresh);
    EXPECT_EQ(source.SubscriberCount(), 1u);
    EXPECT_EQ(set.Count(), 1u);
    set = CompositeDisposable();
    EXPECT_EQ(source.SubscriberCount(), 0u);
    // Replacing differs from Dispose: the set stays open for new subscriptions.
    EXPECT_FALSE(set.IsDisposed());
}

TEST(CompositeDisposable, EndedSubscriptionsDoNotCountOrPileUp) {
    Subject<int> source;
    CompositeDisposable set;
    // Sources that end by themselves (here: destroyed) leave inactive handles behind.
    for (int i = 0; i < 1000; ++i) {
        // Dies at the end of each pass and so ends its subscription while the set still holds the
        // handle.
        Subject<int> shortLived;
        set.Add(shortLived.Subscribe([](const int&) {}));
    }
    set.Add(source.Subscribe([](const int&) {}));
    EXPECT_EQ(set.Count(), 1u);
    set.Dispose();
    EXPECT_EQ(source.SubscriberCount(), 0u);
}

TEST(CompositeDisposable, ThrowingActionDoesNotStopTheOthers) {
    int ended = 0;
    CompositeDisposable set;
    set.Add(Subscription::FromAction([] { throw std::runtime_error("boom"); }));
    set.Add(Subscription::FromAction([&] { ++ended; }));
    // The error reaches the caller, but the second action has run all the same and the set counts
    // as disposed.
    EXPECT_THROW(set.Dispose(), std::runtime_error);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(set.IsDisposed());
}

} // namespace
} // namespace engine
