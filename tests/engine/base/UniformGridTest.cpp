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

// An entry that travels far leaves no trail: a bubble falling out of the level crossed a new cell
// every few units, each one kept for ever (the culling grid grew by gigabytes in half an hour).
// The grid keeps a bounded number of emptied cells, and still answers exactly.
TEST(UniformGridTest, AnEntryTravellingFarLeavesABoundedNumberOfCellsBehind) {
    UniformGrid grid(8.0f, 16);
    InsertSquare(grid, 0, 0, 0, 0.5f); // stays put
    for (int step = 0; step < 200000; ++step) InsertSquare(grid, 1, 3.0f, -8.0f * static_cast<float>(step), 1.0f);
    EXPECT_LE(grid.CellCount(), 2 * UniformGrid::MaxEmptyCells + 8);
    EXPECT_EQ(Query(grid, {-4, -4}, {4, 4}), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(Query(grid, {0, -1599996}, {8, -1599988}), (std::vector<std::uint32_t>{1}));
    // A query as wide as the whole trail walks what exists, not the cells once crossed.
    EXPECT_EQ(Query(grid, {-1e7f, -1e7f}, {1e7f, 1e7f}), (std::vector<std::uint32_t>{0, 1}));
    grid.Remove(1);
    EXPECT_EQ(Query(grid, {-1e7f, -1e7f}, {1e7f, 1e7f}), (std::vector<std::uint32_t>{0}));
}
