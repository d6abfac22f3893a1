// Steps: work that gives way between its parts, resumed by its caller.
#include "engine/runtime/Steps.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Runs small coroutines that record each part they reach in a vector, so the tests can see how far
// each Resume went. Count pauses after every number and ends with -1; the other coroutine throws
// after its pause. The vector is held by reference and has to outlive the Steps.
engine::Steps Count(std::vector<int>& seen, int parts) {
    for (int i = 0; i < parts; ++i) {
        seen.push_back(i);
        co_yield engine::Steps::Pause{};
    }
    seen.push_back(-1); // the end, after the last pause
}

// The throw comes after the pause, so the first Resume returns normally and the second one meets
// it.
engine::Steps FailAtTheSecondPart(std::vector<int>& seen) {
    seen.push_back(0);
    co_yield engine::Steps::Pause{};
    throw std::runtime_error("the second part failed");
}

TEST(StepsTest, EachResumeRunsOnePartInOrderUntilTheEnd) {
    std::vector<int> seen;
    engine::Steps steps = Count(seen, 3);
    EXPECT_TRUE(seen.empty()) << "nothing runs before the first Resume";
    EXPECT_TRUE(steps.Resume());
    EXPECT_EQ(seen, (std::vector<int>{0}));
    EXPECT_TRUE(steps.Resume());
    EXPECT_TRUE(steps.Resume());
    // Three parts make three pauses, each returning true; the fourth Resume only adds -1.
    EXPECT_FALSE(steps.Resume()) << "the part after the last pause ends the work";
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_TRUE(steps.Done());
    // Resuming finished work runs nothing, so the size stays 4.
    EXPECT_FALSE(steps.Resume());
    EXPECT_EQ(seen.size(), 4u);
}

TEST(StepsTest, AnExceptionComesOutOfTheResumeThatRanIntoItAndEndsTheWork) {
    std::vector<int> seen;
    engine::Steps steps = FailAtTheSecondPart(seen);
    EXPECT_TRUE(steps.Resume());
    EXPECT_THROW(steps.Resume(), std::runtime_error);
    EXPECT_TRUE(steps.Done());
    EXPECT_FALSE(steps.Resume());
}

TEST(StepsTest, UnfinishedStepsDropTheirRemainingPartsAndRunToEndRunsThemAll) {
    std::vector<int> seen;
    {
        engine::Steps steps = Count(seen, 5);
        // Leaving the block destroys the paused coroutine, so 1 to 4 and -1 are never recorded.
        steps.Resume();
    }
    EXPECT_EQ(seen, (std::vector<int>{0}));
    seen.clear();
    engine::Steps all = Count(seen, 2);
    engine::Steps moved = std::move(all);
    // The work has moved out, so the source counts as done.
    EXPECT_TRUE(all.Done());
    moved.RunToEnd();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, -1}));
}

} // namespace
