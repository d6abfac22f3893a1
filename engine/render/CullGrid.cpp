/*
 * Keeps a uniform grid over the x-y plane in which each cell lists the ids whose boxes touch it.
 * Insert turns a box into a cell range and links the id there, or puts it in one shared list when
 * it covers too many cells. The range stored in the entry is what Unlink later walks, so the two
 * must agree.
 */
#include "engine/render/CullGrid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::render {

// A zero, negative or NaN cell size falls back to 8.
CullGrid::CullGrid(float cellSize, int maxCellsPerEntry)
    : _cellSize(cellSize > 0.0f ? cellSize : 8.0f), _maxCellsPerEntry(std::max(1, maxCellsPerEntry)) {}

int CullGrid::Cell(float v) const noexcept {
    const float c = std::floor(v / _cellSize);
    // Far-away or non-finite coordinates land in the outermost cells instead of overflowing.
    constexpr float limit = 1.0e9f;
    // The negated comparison also catches NaN, which lands in the lowest cell.
    if (!(c > -limit)) return static_cast<int>(-limit);
    if (!(c < limit)) return static_cast<int>(limit);
    return static_cast<int>(c);
}

long long CullGrid::CellsCovered(const glm::vec2& min, const glm::vec2& max) const noexcept {
    // With cell size 8, x from -3 to 17 covers cells -1 to 2, so w = 4.
    const long long w = static_cast<long long>(Cell(max.x)) - Cell(min.x) + 1;
    const long long h = static_cast<long long>(Cell(max.y)) - Cell(min.y) + 1;
    // At the limits this is about 4e18, which still fits a long long.
    return std::max(0LL, w) * std::max(0LL, h);
}

void CullGrid::Insert(std::uint32_t id, const Bounds& box) {
    if (id >= _entries.size()) _entries.resize(static_cast<std::size_t>(id) + 1);
    Entry& e = _entries[id];
    const glm::vec3 min = box.Min(), max = box.Max();
    const int x0 = Cell(min.x), x1 = Cell(max.x), y0 = Cell(min.y), y1 = Cell(max.y);
    const bool large = CellsCovered({min.x, min.y}, {max.x, max.y}) > _maxCellsPerEntry;
    if (e.Present) {
        // Still in the same cells: nothing to move (the common case for a small step).
        if (large == e.Large && (large || (x0 == e.MinX && x1 == e.MaxX && y0 == e.MinY && y1 == e.MaxY))) return;
        // Must run before the entry is overwritten, since it reads the old range and Large flag.
        Unlink(id);
    } else {
        ++_count;
    }
    e.Present = true;
    e.Large = large;
    if (large) {
        _large.push_back(id);
        return;
    }
    e.MinX = x0;
    e.MaxX = x1;
    e.MinY = y0;
    e.MaxY = y1;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) _cells[Key(x, y)].push_back(id);
}

void CullGrid::Unlink(std::uint32_t id) {
    Entry& e = _entries[id];
    if (e.Large) {
        std::erase(_large, id);
        return;
    }
    for (int x = e.MinX; x <= e.MaxX; ++x) {
        for (int y = e.MinY; y <= e.MaxY; ++y) {
            auto it = _cells.find(Key(x, y));
            if (it == _cells.end()) continue;
            auto& ids = it->second;
            auto at = std::find(ids.begin(), ids.end(), id);
            // Swapping with the last id avoids shifting, so order within a cell isn't kept.
            if (at != ids.end()) {
                *at = ids.back();
                ids.pop_back();
            }
        }
    }
}

void CullGrid::Remove(std::uint32_t id) {
    if (!Contains(id)) return;
    Unlink(id);
    _entries[id].Present = false;
    --_count;
}

} // namespace engine::render
