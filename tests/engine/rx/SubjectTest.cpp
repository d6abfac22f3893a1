#include "engine/rx/Subject.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

TEST(Subject, NestedEventsReachEverySubscriberInOrder) {
    // Unlike a property, a subject's events are not superseded: each one is delivered.
    Subject<int> events;
    std::vector<int> first;
    std::vector<int> second;
    Subscription a = events.Subscribe([&](const int& v) {
        first.push_back(v);
        if (v == 1) events.OnNext(2);
    });
    Subscription b = events.Subscribe([&](const int& v) { second.push_back(v); });
    events.OnNext(1);
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{2, 1}));
}

TEST(Subject, DestroyedWhileNotifyingStopsAfterTheRunningCallback) {
    auto events = std::make_unique<Subject<int>>();
    int later = 0;
    Subscription a = events->Subscribe([&](const int&) { events.reset(); });
    Subscription b = events->Subscribe([&](const int&) { ++later; });
    events->OnNext(1);
    EXPECT_EQ(later, 0);
    a.Dispose();
    b.Dispose();
}

TEST(Subject, DisposeWhileNotifyingFreesTheCallbackOnlyAfterwards) {
    // The running callback owns state through its capture; disposing itself must not free it
    // while it still runs.
    Subject<int> events;
    Subscription self;
    auto token = std::make_shared<int>(41);
    std::weak_ptr<int> watch = token;
    int readAfterDispose = 0;
    self = events.Subscribe([&, token = std::move(token)](const int&) {
        self.Dispose();
        readAfterDispose = *token + 1;
    });
    events.OnNext(0);
    EXPECT_EQ(readAfterDispose, 42);
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace engine
