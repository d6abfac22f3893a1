#include "engine/render/CullGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine::render;

namespace {
std::vector<std::uint32_t> Query(CullGrid& grid, glm::vec2 min, glm::vec2 max) {
    std::vector<std::uint32_t> ids;
    grid.Query(min, max, [&](std::uint32_t id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}
Bounds Box(float x, float y, float half) { return {{x, y, 0.0f}, {half, half, half}}; }
} // namespace

TEST(CullGridTest, QueriesFindNearbyEntriesOnceAndLongOnesAlways) {
    CullGrid grid(8.0f, 16);
    grid.Insert(0, Box(0, 0, 0.5f));
    grid.Insert(1, Box(7.8f, 0, 0.5f));      // straddles two cells
    grid.Insert(2, Box(0, 500, 0.5f));       // far up the shaft
    grid.Insert(3, {{0, 0, 0}, {1, 400, 1}});  // a wall: too many cells, always a candidate
    EXPECT_EQ(grid.Size(), 4u);
    EXPECT_EQ(Query(grid, {-4, -4}, {12, 4}), (std::vector<std::uint32_t>{0, 1, 3}));
    EXPECT_EQ(Query(grid, {-4, 496}, {4, 504}), (std::vector<std::uint32_t>{2, 3}));

    grid.Insert(2, Box(1, 1, 0.5f));  // moved down next to the others
    // By cells: entry 1 reaches into the cell at x 0..8, so it is a candidate too.
    EXPECT_EQ(Query(grid, {-4, -4}, {4, 4}), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(Query(grid, {-20, -4}, {-9, 4}), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(Query(grid, {-4, 496}, {4, 504}), (std::vector<std::uint32_t>{3}));
    grid.Remove(3);
    grid.Remove(3);  // twice: nothing
    grid.Remove(0);
    EXPECT_EQ(grid.Size(), 2u);
    EXPECT_EQ(Query(grid, {-4, -4}, {4, 4}), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_GT(grid.CellsCovered({-1000, -1000}, {1000, 1000}), 4096);
}
