/*
 * Pins down how an observable value notifies: a subscriber is called with the current value on
 * subscribing, and afterwards when an unequal value is set or a notification is forced. The plain
 * tests collect the values received or count the calls. The re-entrancy tests share a fixture
 * whose log can mix several subscribers by name, so the order of nested calls shows. Their
 * callbacks change the value, add or end subscriptions, throw, or destroy the property during a
 * notification.
 */
#include "engine/rx/ReactiveProperty.hpp"
#include "engine/rx/CompositeDisposable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ReactiveProperty, CallsAtOnceThenOnlyOnRealChanges) {
    ReactiveProperty<int> health(100);
    std::vector<int> seen;
    Subscription s = health.Subscribe([&](const int& v) { seen.push_back(v); });
    // Equals the stored value, so nobody is called; the 100 in the result comes from Subscribe.
    health.SetValue(100);
    health.SetValue(90);
    health.SetValue(90);
    health.SetValue(80);
    EXPECT_EQ(seen, (std::vector<int>{100, 90, 80}));
    EXPECT_EQ(health.Value(), 80);
}

TEST(ReactiveProperty, ForceNotifyReportsTheSameValueAgain) {
    ReactiveProperty<std::string> name("a");
    std::vector<std::string> seen;
    Subscription s = name.Subscribe([&](const std::string& v) { seen.push_back(v); });
    // Notifies although the value is "a" already: this is the second "a" of the result, after the
    // one from subscribing.
    name.SetValueAndForceNotify("a");
    name.SetValueAndForceNotify("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(ReactiveProperty, SharedPointersDifferOnlyWhenTheyPointElsewhere) {
    struct Level {
        int Id;
    };
    auto first = std::make_shared<Level>(Level{1});
    auto twin = std::make_shared<Level>(Level{1});
    ReactiveProperty<std::shared_ptr<Level>> current;
    int calls = 0;
    Subscription s = current.Subscribe([&](const std::shared_ptr<Level>&) { ++calls; });
    current.SetValue(first);
    current.SetValue(first);
    // The twin holds an equal Id at another address, and shared pointers compare by address, so
    // this counts as a change.
    current.SetValue(twin);
    EXPECT_EQ(calls, 3); // initial null, first, twin
}

TEST(ReactiveProperty, DisposedSubscriberIsNoLongerCalled) {
    ReactiveProperty<int> value;
    int calls = 0;
    Subscription s = value.Subscribe([&](const int&) { ++calls; });
    s.Dispose();
    value.SetValue(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value.SubscriberCount(), 0u);
}

// Subscribers that act on the property while it notifies them.
class ReactivePropertyReentrancy : public ::testing::Test {
protected:
    // Held by pointer so that a callback can destroy the property in the middle of a notification.
    std::unique_ptr<ReactiveProperty<int>> value = std::make_unique<ReactiveProperty<int>>(0);
    std::vector<std::string> log;
    CompositeDisposable subscriptions;

    void Record(const char* who, int v) { log.push_back(std::string(who) + std::to_string(v)); }
};

TEST_F(ReactivePropertyReentrancy, DisposingSelfOrALaterSubscriberTakesEffectAtOnce) {
    // Both handles exist before the subscriptions, because the callback refers to them and already
    // runs once, with 0, before Subscribe returns.
    Subscription self;
    Subscription later;
    self = value->Subscribe([&](const int& v) {
        Record("self", v);
        if (v == 1) {
            self.Dispose();
            later.Dispose();
        }
    });
    later = value->Subscribe([&](const int& v) { Record("later", v); });
    value->SetValue(1);
    value->SetValue(2);
    // "later" was subscribed when the change to 1 began, yet it misses that value because "self"
    // ended it first. The change to 2 finds nobody.
    EXPECT_EQ(log, (std::vector<std::string>{"self0", "later0", "self1"}));
}

TEST_F(ReactivePropertyReentrancy, SubscriberAddedDuringNotificationGetsOnlyItsInitialCall) {
    subscriptions.Add(value->Subscribe([&](const int& v) {
        Record("a", v);
        // The nested Subscribe makes its initial call at once, which puts "new1" between "a1" and
        // "b1". The notification under way must then pass the newcomer by, or it would get 1
        // twice.
        if (v == 1) subscriptions.Add(value->Subscribe([&](const int& w) { Record("new", w); }));
    }));
    subscriptions.Add(value->Subscribe([&](const int& v) { Record("b", v); }));
    log.clear();
    value->SetValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "new1", "b1"}));
    log.clear();
    value->SetValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "new2"}));
}

TEST_F(ReactivePropertyReentrancy, NestedChangeSupersedesTheInterruptedNotification) {
    // "clamp" rewrites negative values; "view" must never see -5 after it saw 0.
    subscriptions.Add(value->Subscribe([&](const int& v) {
        Record("clamp", v);
        if (v < 0) value->SetValue(0);
    }));
    subscriptions.Add(value->Subscribe([&](const int& v) { Record("view", v); }));
    value->SetValue(7);
    log.clear();
    value->SetValue(-5);
    // Setting -5 calls clamp, which sets 0; that nested change calls clamp and view with 0. Back
    // in the outer notification, view is skipped because -5 is out of date.
    EXPECT_EQ(log, (std::vector<std::string>{"clamp-5", "clamp0", "view0"}));
    EXPECT_EQ(value->Value(), 0);
}

TEST_F(ReactivePropertyReentrancy, ChangeInsideTheInitialCallReachesTheNewSubscriber) {
    subscriptions.Add(value->Subscribe([&](const int& v) {
        Record("a", v);
        // Changes the value before Subscribe has returned its handle, so the subscriber must
        // already be registered by its initial call to hear the 3.
        if (v == 0) value->SetValue(3);
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a3"}));
}

TEST_F(ReactivePropertyReentrancy, DestroyingThePropertyEndsTheNotification) {
    subscriptions.Add(value->Subscribe([&](const int& v) {
        Record("a", v);
        // The callback still runs to its end after its property is gone; "b", next in line, never
        // gets the 1.
        if (v == 1) value.reset();
    }));
    subscriptions.Add(value->Subscribe([&](const int& v) { Record("b", v); }));
    value->SetValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1"}));
    subscriptions.Dispose(); // handles of a destroyed property
}

TEST_F(ReactivePropertyReentrancy, ThrowingSubscriberLeavesThePropertyUsable) {
    subscriptions.Add(value->Subscribe([&](const int& v) {
        // Lets the initial 0 pass and throws before Record, so the log has no "a1".
        if (v == 1) throw std::runtime_error("bad");
        Record("a", v);
    }));
    EXPECT_THROW(value->SetValue(1), std::runtime_error);
    // The new value stays in place although a subscriber threw while being told of it.
    EXPECT_EQ(value->Value(), 1);
    // The notification that the exception cut short must not block later changes, nor the removal
    // of subscribers below.
    value->SetValue(2);
    subscriptions.Dispose();
    EXPECT_EQ(value->SubscriberCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a2"}));
}

TEST(ReactiveProperty, EmptyCallbackIsRejected) {
    ReactiveProperty<int> value;
    EXPECT_THROW((void)value.Subscribe(nullptr), std::invalid_argument);
}

} // namespace
} // namespace engine
