#include "engine/physics/StaticIndex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using engine::physics::Aabb;
using engine::physics::StaticIndex;

namespace {

Aabb Box(float x, float y, float half) {
    return {{x - half, y - half, -half}, {x + half, y + half, half}};
}

std::vector<std::uint32_t> Query(StaticIndex& index, const Aabb& q) {
    std::vector<std::uint32_t> out;
    index.Query(q, [&](std::uint32_t id) { out.push_back(id); });
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::uint32_t> BruteForce(const std::vector<Aabb>& boxes, const std::vector<bool>& present, const Aabb& q) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        if (present[i] && boxes[i].Overlaps(q)) out.push_back(i);
    return out;
}

} // namespace

// A shaft of statics: a query near a body returns exactly the overlapping ones, once each, and
// keeps doing so while entries move, grow past the cell limit and disappear.
TEST(StaticIndexTest, AdmitsExactlyTheOverlappingEntriesThroughMovesAndRemovals) {
    StaticIndex index(8.0f, 16);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-10.0f, 10.0f), y(0.0f, 2000.0f), half(0.2f, 3.0f);
    std::vector<Aabb> boxes;
    std::vector<bool> present;
    for (std::uint32_t i = 0; i < 1000; ++i) {
        boxes.push_back(Box(x(rng), y(rng), half(rng)));
        present.push_back(true);
        index.Insert(i, boxes.back());
    }
    // One wall along the whole shaft and one huge box: both far past the cell limit.
    boxes.push_back({{-12, 0, -1}, {-11, 2000, 1}});
    boxes.push_back({{-500, -500, -500}, {500, 500, 500}});
    for (std::uint32_t i = 1000; i < 1002; ++i) {
        present.push_back(true);
        index.Insert(i, boxes[i]);
    }

    auto checkQueries = [&] {
        for (int k = 0; k < 200; ++k) {
            const Aabb q = Box(x(rng), y(rng), half(rng) * 3.0f);
            ASSERT_EQ(Query(index, q), BruteForce(boxes, present, q));
        }
        // A query wider than the whole grid takes the scan-every-cell path.
        const Aabb all{{-1e6f, -1e6f, -1e6f}, {1e6f, 1e6f, 1e6f}};
        ASSERT_EQ(Query(index, all), BruteForce(boxes, present, all));
    };
    checkQueries();

    for (std::uint32_t i = 0; i < 1000; i += 3) { // small moves, long jumps, growth
        boxes[i] = (i % 2) ? Box(x(rng), y(rng), half(rng)) : Box(boxes[i].Min.x, boxes[i].Min.y + 0.5f, 40.0f);
        index.Update(i, boxes[i]);
    }
    for (std::uint32_t i = 1; i < 1002; i += 5) {
        index.Remove(i);
        present[i] = false;
    }
    checkQueries();
    EXPECT_EQ(index.Size(), static_cast<std::size_t>(std::count(present.begin(), present.end(), true)));

    // Re-inserting a removed id places it anew.
    index.Insert(1, Box(0, 0, 1));
    boxes[1] = Box(0, 0, 1);
    present[1] = true;
    EXPECT_EQ(Query(index, Box(0, 0, 0.5f)), BruteForce(boxes, present, Box(0, 0, 0.5f)));
}

TEST(StaticIndexTest, UnknownIdsAreRefusedOrIgnored) {
    StaticIndex index;
    EXPECT_THROW(index.Update(3, Box(0, 0, 1)), std::out_of_range);
    EXPECT_THROW(index.BoxOf(3), std::out_of_range);
    index.Remove(3); // ignored
    EXPECT_EQ(index.Size(), 0u);
}
