/*
 * Stores a cell range per id in a table indexed by that id, and for each populated cell a list of
 * the ids covering it. Insert turns a region into cells and, if the placement changed, unlinks the
 * id from its old cells before linking it to the new ones; Remove does the unlinking alone.
 * Linking and unlinking also keep the count of empty cells in step, and linking widens the used
 * range that clips a query.
 */
#include "engine/base/UniformGrid.hpp"

#include <cmath>

namespace engine {

UniformGrid::UniformGrid(float cellSize, int maxCellsPerEntry)
    : _cellSize(cellSize > 0.0f ? cellSize : DefaultCellSize),
      _maxCellsPerEntry(std::max(1, maxCellsPerEntry)) {}

int UniformGrid::Cell(float v) const noexcept {
    // Floor, not truncation, keeps cells equally wide across zero: with cell size 8, -0.5 falls in
    // cell -1, where a plain cast would put it in cell 0.
    const float c = std::floor(v / _cellSize);
    // Far-away coordinates land in the outermost cells instead of overflowing the cell
    // arithmetic; NaN goes to the lowest one, where no sensible query looks.
    constexpr float limit = 1.0e8f;
    // Written as a negation so that NaN, which fails every comparison, takes this branch;
    // converting it to int would be undefined.
    if (!(c > -limit)) return static_cast<int>(-limit);
    if (!(c < limit)) return static_cast<int>(limit);
    return static_cast<int>(c);
}

UniformGrid::CellRange UniformGrid::RangeOf(const glm::vec2& min, const glm::vec2& max) const noexcept {
    return {Cell(min.x), Cell(min.y), Cell(max.x), Cell(max.y)};
}

long long UniformGrid::CellsCovered(const glm::vec2& min, const glm::vec2& max) const noexcept {
    return RangeOf(min, max).Count();
}

void UniformGrid::Insert(std::uint32_t id, const glm::vec2& min, const glm::vec2& max) {
    // The table reaches up to the highest id, which is why ids should be dense. The resize may
    // move the entries, so the reference is taken after it.
    if (id >= _entries.size()) _entries.resize(static_cast<std::size_t>(id) + 1);
    Entry& e = _entries[id];
    const CellRange cells = RangeOf(min, max);
    if (e.Present) {
        const bool large = cells.Count() > _maxCellsPerEntry;
        // A large entry stores no range to compare, so staying large is enough to leave it where
        // it is.
        if (large == e.Large && (large || cells == e.Cells)) return;
        Unlink(id, e);
    } else {
        e.Present = true;
        ++_count;
    }
    Link(id, e, cells);
}

void UniformGrid::Link(std::uint32_t id, Entry& e, const CellRange& cells) {
    e.Large = cells.Count() > _maxCellsPerEntry;
    if (e.Large) {
        e.Cells = {};
        _large.push_back(id);
        return;
    }
    e.Cells = cells;
    // An inverted region leaves the id present and counted but in no cell, so queries do not visit
    // it.
    if (cells.Empty()) return;
    if (_used.Empty()) {
        _used = cells;
    } else {
        // The range only grows here; DropEmptyCells is what shrinks it.
        _used.MinX = std::min(_used.MinX, cells.MinX);
        _used.MinY = std::min(_used.MinY, cells.MinY);
        _used.MaxX = std::max(_used.MaxX, cells.MaxX);
        _used.MaxY = std::max(_used.MaxY, cells.MaxY);
    }
    for (int y = cells.MinY; y <= cells.MaxY; ++y)
        for (int x = cells.MinX; x <= cells.MaxX; ++x) {
            auto [it, created] = _cells.try_emplace(Key(x, y));
            // Must run before the push: a kept cell that was empty is about to be populated again.
            if (!created && it->second.empty()) --_emptyCells;
            it->second.push_back(id);
        }
}

void UniformGrid::Unlink(std::uint32_t id, Entry& e) {
    auto drop = [id](std::vector<std::uint32_t>& ids) {
        auto it = std::find(ids.begin(), ids.end(), id);
        // The last id fills the gap, so removal shifts nothing, but the order within a list is not
        // kept.
        if (it != ids.end()) {
            *it = ids.back();
            ids.pop_back();
        }
    };
    if (e.Large) {
        drop(_large);
        return;
    }
    // Emptied cells keep their storage: an entry moving back and forth reuses it.
    for (int y = e.Cells.MinY; y <= e.Cells.MaxY; ++y)
        for (int x = e.Cells.MinX; x <= e.Cells.MaxX; ++x) {
            auto it = _cells.find(Key(x, y));
            if (it == _cells.end()) continue;
            drop(it->second);
            if (it->second.empty()) ++_emptyCells;
        }
    // With 1025 empty cells out of 2000 they are dropped; out of 3000 they stay, since populated
    // ones still outnumber them.
    if (_emptyCells > MaxEmptyCells && _emptyCells * 2 > _cells.size()) DropEmptyCells();
}

void UniformGrid::DropEmptyCells() {
    _used = {};
    for (auto it = _cells.begin(); it != _cells.end();) {
        if (it->second.empty()) {
            it = _cells.erase(it);
            continue;
        }
        // Undoes Key: x is the upper half, y the lower. Going through 32 bits brings negatives
        // back, so 0xFFFFFFFF becomes -1.
        const int x = static_cast<int>(static_cast<std::uint32_t>(it->first >> 32));
        const int y = static_cast<int>(static_cast<std::uint32_t>(it->first));
        if (_used.Empty()) {
            _used = {x, y, x, y};
        } else {
            _used.MinX = std::min(_used.MinX, x);
            _used.MinY = std::min(_used.MinY, y);
            _used.MaxX = std::max(_used.MaxX, x);
            _used.MaxY = std::max(_used.MaxY, y);
        }
        ++it;
    }
    _emptyCells = 0;
}

void UniformGrid::Remove(std::uint32_t id) {
    if (!Contains(id)) return;
    Entry& e = _entries[id];
    Unlink(id, e);
    // The old range stays in the slot; a later Insert sees the entry as not present and overwrites
    // it without unlinking.
    e.Present = false;
    --_count;
}

} // namespace engine
