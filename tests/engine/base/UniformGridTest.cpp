#include "engine/base/UniformGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::UniformGrid;

namespace {
std::vector<std::uint32_t> Query(UniformGrid& grid, glm::vec2 min, glm::vec2 max) {
    std::vector<std::uint32_t> ids;
    grid.Query(min, max, [&](std::uint32_t id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}
void InsertSquare(UniformGrid& grid, std::uint32_t id, float x, float y, float half) {
    grid.Insert(id, {x - half, y - half}, {x + half, y + half});
}
} // namespace

// Queries answer by cells: every entry sharing a cell with the region comes once, long entries
// always; moves, removals and a query wider than everything populated keep that true.
TEST(UniformGridTest, QueriesFindNearbyEntriesOnceAndLongOnesAlways) {
    UniformGrid grid(8.0f, 16);
    InsertSquare(grid, 0, 0, 0, 0.5f);
    InsertSquare(grid, 1, 7.8f, 0, 0.5f); // straddles two cells
    InsertSquare(grid, 2, 0, 500, 0.5f); // far up the shaft
    grid.Insert(3, {-1, -1}, {1, 400}); // a wall: too many cells, always a candidate
    EXPECT_EQ(grid.Size(), 4u);
    EXPECT_EQ(Query(grid, {-4, -4}, {12, 4}), (std::vector<std::uint32_t>{0, 1, 3}));
    EXPECT_EQ(Query(grid, {-4, 496}, {4, 504}), (std::vector<std::uint32_t>{2, 3}));
    // Wider than the populated cells: the walk over existing cells finds the same, once each.
    EXPECT_EQ(Query(grid, {-1e6f, -1e6f}, {1e6f, 1e6f}), (std::vector<std::uint32_t>{0, 1, 2, 3}));

    InsertSquare(grid, 2, 1, 1, 0.5f); // moved down next to the others
    // By cells: entry 1 reaches into the cell at x 0..8, so it is a candidate too.
    EXPECT_EQ(Query(grid, {-4, -4}, {4, 4}), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(Query(grid, {-20, -4}, {-9, 4}), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(Query(grid, {-4, 496}, {4, 504}), (std::vector<std::uint32_t>{3}));
    InsertSquare(grid, 3, 0, 300, 0.5f); // the wall shrinks into one cell: no longer everywhere
    EXPECT_EQ(Query(grid, {-4, -4}, {4, 4}), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(Query(grid, {-4, 296}, {4, 304}), (std::vector<std::uint32_t>{3}));
    grid.Remove(3);
    grid.Remove(3); // twice: nothing
    grid.Remove(9); // never there: nothing
    grid.Remove(0);
    EXPECT_EQ(grid.Size(), 2u);
    EXPECT_FALSE(grid.Contains(0));
    EXPECT_EQ(Query(grid, {-4, -4}, {4, 4}), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Query(grid, {-4, 296}, {4, 304}), (std::vector<std::uint32_t>{}));

    EXPECT_GT(grid.CellsCovered({-1000, -1000}, {1000, 1000}), 4096);
    EXPECT_EQ(grid.CellsCovered({4, 4}, {-4, -4}), 0); // inverted region
}
