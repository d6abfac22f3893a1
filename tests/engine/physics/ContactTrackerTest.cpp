/*
 * Feeds a ContactTracker hand-written contact lists, one step at a time, and checks which begin
 * and end changes come out. The tracker remembers touching pairs between steps, so the expected
 * changes depend on the steps run before.
 */
#include "engine/physics/ContactTracker.hpp"

#include <gtest/gtest.h>

#include <vector>

using engine::physics::ContactTracker;

namespace {

// Each inner list is {id, id, trigger flag} and needs all three entries, as they are indexed
// unchecked.
std::vector<ContactTracker::Change> StepWith(ContactTracker& tracker,
                                             const std::vector<std::vector<std::uint32_t>>& touching) {
    tracker.BeginStep();
    for (const auto& t : touching) tracker.Report(t[0], t[1], t[2] != 0);
    std::vector<ContactTracker::Change> out;
    tracker.EndStep(out);
    return out;
}

} // namespace

TEST(ContactTrackerTest, ReportsEachPairOnceWhenItBeginsAndOnceWhenItEnds) {
    ContactTracker tracker;
    // Step 1: (2,1) reported twice and in reverse order still counts as one pair.
    auto c = StepWith(tracker, {{2, 1, 1}, {1, 2, 1}, {5, 3, 0}});
    // The lower id is expected as A whatever the reporting order: {5, 3, 0} comes out as A 3, B 5.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(c[0].Began && c[0].A == 1 && c[0].B == 2 && c[0].IsTrigger);
    EXPECT_TRUE(c[1].Began && c[1].A == 3 && c[1].B == 5 && !c[1].IsTrigger);
    // Step 2: both still touching: nothing.
    EXPECT_TRUE(StepWith(tracker, {{1, 2, 1}, {3, 5, 0}}).empty());
    // Step 3: (1,2) ends, (1,4) begins; ended pairs come first.
    c = StepWith(tracker, {{3, 5, 0}, {4, 1, 1}});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(!c[0].Began && c[0].A == 1 && c[0].B == 2);
    EXPECT_TRUE(c[1].Began && c[1].A == 1 && c[1].B == 4);
    EXPECT_TRUE(tracker.IsTouching(5, 3));
    EXPECT_FALSE(tracker.IsTouching(1, 2));
    // A collider never touches itself.
    EXPECT_TRUE(StepWith(tracker, {{3, 5, 0}, {4, 1, 1}, {7, 7, 0}}).empty());
}

TEST(ContactTrackerTest, ForgottenCollidersLeaveWithoutAnEndedEvent) {
    ContactTracker tracker;
    StepWith(tracker, {{1, 2, 1}, {2, 3, 0}, {4, 5, 0}});
    tracker.Forget(2);
    // Pairs (1,2) and (2,3) both go with collider 2, which leaves only (4,5).
    EXPECT_EQ(tracker.PairCount(), 1u);
    const auto c = StepWith(tracker, {{4, 5, 0}});
    EXPECT_TRUE(c.empty());
}

TEST(ContactTrackerTest, APairThatTurnsIntoATriggerEndsAndBeginsAgain) {
    ContactTracker tracker;
    StepWith(tracker, {{1, 2, 0}});
    const auto c = StepWith(tracker, {{1, 2, 1}});
    // Same ids, but the flag went from 0 to 1: the ended change carries the old flag, the begun
    // one the new.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(!c[0].Began && !c[0].IsTrigger);
    EXPECT_TRUE(c[1].Began && c[1].IsTrigger);
}
