/*
 * Checks the random generator behind Random's static calls: the bounds of its integer and float
 * ranges, and that a seed fixes the draws that follow. Range is overloaded, so the argument types
 * pick the half-open integer form or the closed float form.
 */
#include "engine/base/Random.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::Random;

TEST(Random, IntegerRangeExcludesUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // Over 2000 draws from five values, the chance of missing one is about 5 * 0.8^2000, so this
    // does not fail by bad luck.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    for (int i = 0; i < 100; ++i) {
        // The width, 2^32 - 1, does not fit in an int, so Range cannot compute it in signed 32-bit
        // arithmetic.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothBounds) {
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(1.5f, 2.5f);
        ASSERT_GE(value, 1.5f);
        ASSERT_LE(value, 2.5f);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    const float swapped = Random::Range(2.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 2.0f);
}

TEST(Random, SeedMakesDrawsReproducible) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Value());
        return values;
    };
    Random::InitState(1234);
    const auto first = draw();
    // Seeding again restarts the sequence; mixing integer and float draws shows that the seed
    // governs both.
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(4321);
    EXPECT_NE(draw(), first);
}

} // namespace
