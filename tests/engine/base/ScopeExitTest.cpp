#include "engine/base/ScopeExit.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

// The action runs once when the scope ends, on a normal exit and when an exception leaves it.
TEST(ScopeExitTest, RunsOnceOnEveryWayOut) {
    int runs = 0;
    auto leave = [&](bool fail) {
        const engine::ScopeExit count([&runs] { ++runs; });
        if (fail) throw std::runtime_error("out");
    };
    leave(false);
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(leave(true), std::runtime_error);
    EXPECT_EQ(runs, 2);
}
