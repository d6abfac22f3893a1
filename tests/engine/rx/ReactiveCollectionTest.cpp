/*
 * Checks that a reactive list tells its observers about each change, with the position and the
 * item, and that a refused change stays silent. The fixture turns four kinds of event into short
 * strings in one shared log, so a single comparison proves both their content and their order
 * across kinds. The last two tests act on the list from inside an add notification, by removing
 * the new item or destroying the list, and check what the later observer gets.
 */
#include "engine/rx/ReactiveCollection.hpp"
#include "engine/rx/CompositeDisposable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

class ReactiveCollectionEvents : public ::testing::Test {
protected:
    ReactiveCollection<std::string> list;
    std::vector<std::string> log;
    // Declared last and so destroyed first: the subscriptions end while the list and the log that
    // their callbacks use still exist.
    CompositeDisposable subscriptions;

    void SetUp() override {
        subscriptions.Add(list.ObserveAdd([this](const CollectionAddEvent<std::string>& e) {
            log.push_back("+" + std::to_string(e.Index) + e.Value);
        }));
        subscriptions.Add(list.ObserveRemove([this](const CollectionRemoveEvent<std::string>& e) {
            log.push_back("-" + std::to_string(e.Index) + e.Value);
        }));
        subscriptions.Add(list.ObserveReplace([this](const CollectionReplaceEvent<std::string>& e) {
            log.push_back("=" + std::to_string(e.Index) + e.OldValue + ">" + e.NewValue);
        }));
        subscriptions.Add(list.ObserveReset([this] { log.push_back("reset"); }));
    }
};

TEST_F(ReactiveCollectionEvents, EachChangeReportsIndexAndItem) {
    list.Add("a");
    list.Add("b");
    list.Insert(1, "x");
    list.RemoveAt(0);
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_FALSE(list.Remove("zzz"));
    list.SetAt(0, "y");
    list.Clear();
    // The list goes a, ab, axb, xb, x, y, empty. Remove("b") finds its item at index 1, hence
    // "-1b"; Remove("zzz") finds none and leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"+0a", "+1b", "+1x", "-0a", "-1b", "=0x>y", "reset"}));
    EXPECT_TRUE(list.Empty());
}

TEST_F(ReactiveCollectionEvents, OutOfRangeIndexIsAnErrorAndChangesNothing) {
    list.Add("a");
    // Drops the "+0a" of the setup, so the log can only hold what the refused calls add.
    log.clear();
    EXPECT_THROW(list.RemoveAt(1), std::out_of_range);
    EXPECT_THROW(list.SetAt(5, "q"), std::out_of_range);
    EXPECT_THROW(list.Insert(2, "q"), std::out_of_range);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_TRUE(log.empty());
}

TEST(ReactiveCollection, ItemTakenOutInsideItsAddNotificationIsGoneForLaterSubscribers) {
    // A queue that is drained as it is filled: the first observer handles and removes each
    // addition, a second one sees the event (with its own copy) and the list already empty.
    ReactiveCollection<std::shared_ptr<int>> queue;
    std::vector<int> handled;
    std::vector<std::size_t> countSeenByLater;
    CompositeDisposable subscriptions;
    subscriptions.Add(queue.ObserveAdd([&](const CollectionAddEvent<std::shared_ptr<int>>& e) {
        handled.push_back(*e.Value);
        queue.Remove(e.Value);
    }));
    subscriptions.Add(queue.ObserveAdd([&](const CollectionAddEvent<std::shared_ptr<int>>& e) {
        // The item has left the list by now, but the event still shares ownership of it, so
        // reading through the pointer is valid.
        EXPECT_EQ(*e.Value, handled.back());
        countSeenByLater.push_back(queue.Count());
    }));
    queue.Add(std::make_shared<int>(1));
    queue.Add(std::make_shared<int>(2));
    EXPECT_EQ(handled, (std::vector<int>{1, 2}));
    EXPECT_EQ(countSeenByLater, (std::vector<std::size_t>{0, 0}));
    EXPECT_TRUE(queue.Empty());
}

TEST(ReactiveCollection, DestroyedInsideANotificationStopsIt) {
    auto list = std::make_unique<ReactiveCollection<int>>();
    int later = 0;
    // Destroys the list while its Add is still on the call stack, so Add must not touch the list
    // or call the next observer once this returns.
    Subscription a = list->ObserveAdd([&](const CollectionAddEvent<int>&) { list.reset(); });
    Subscription b = list->ObserveAdd([&](const CollectionAddEvent<int>&) { ++later; });
    list->Add(1);
    EXPECT_EQ(later, 0);
}

} // namespace
} // namespace engine
