#pragma once
// A coarse uniform grid over the x-y plane that finds the entries near a region without visiting
// the others, so that a query costs what lies near it, not what the whole level holds. Entries
// are keyed by small dense ids chosen by the caller. An entry that covers too many cells (a wall
// running up the whole shaft) sits in one list that every query visits, so one long object never
// fills the grid. The physics world's static index and the renderers' culling both sit on it.
#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class UniformGrid {
public:
    static constexpr float DefaultCellSize = 8.0f;
    static constexpr int DefaultMaxCellsPerEntry = 64;

    explicit UniformGrid(float cellSize = DefaultCellSize, int maxCellsPerEntry = DefaultMaxCellsPerEntry);

    // Places the id over the region; inserting a present id moves it (for free while it stays in
    // the same cells, the common case for a small step).
    void Insert(std::uint32_t id, const glm::vec2& min, const glm::vec2& max);
    // Unknown ids are ignored.
    void Remove(std::uint32_t id);
    bool Contains(std::uint32_t id) const noexcept { return id < _entries.size() && _entries[id].Present; }
    std::size_t Size() const noexcept { return _count; }
    // Cells that have storage, populated or kept empty for reuse.
    std::size_t CellCount() const noexcept { return _cells.size(); }

    // Cells emptied by moving entries keep their storage for the next entry, but only so many: an
    // entry that travels far (a bubble falling out of the level) would leave an empty cell behind
    // every few units, for ever (gigabytes after half an hour), and a wide query would walk them
    // all. Past this many, and once they outnumber the populated ones, the empty cells are let go.
    static constexpr std::size_t MaxEmptyCells = 1024;

    // Number of cells the region spans (0 for an inverted region).
    long long CellsCovered(const glm::vec2& min, const glm::vec2& max) const noexcept;
    // Calls visit(id) once for every entry whose cells overlap the region's cells, and for every
    // large entry: a superset of the entries overlapping the region, which the caller tests
    // precisely.
    template <typename Visit>
    void Query(const glm::vec2& min, const glm::vec2& max, Visit&& visit);

private:
    struct CellRange {
        int MinX = 0, MinY = 0, MaxX = -1, MaxY = -1;
        bool Empty() const noexcept { return MinX > MaxX || MinY > MaxY; }
        long long Count() const noexcept {
            return Empty() ? 0 : (static_cast<long long>(MaxX) - MinX + 1) * (static_cast<long long>(MaxY) - MinY + 1);
        }
        bool operator==(const CellRange&) const = default;
    };
    struct Entry {
        CellRange Cells; // empty when Large
        std::uint32_t Stamp = 0;
        bool Present = false;
        bool Large = false;
    };

    int Cell(float v) const noexcept;
    CellRange RangeOf(const glm::vec2& min, const glm::vec2& max) const noexcept;
    static std::uint64_t Key(int x, int y) noexcept {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }
    void Link(std::uint32_t id, Entry& e, const CellRange& cells);
    void Unlink(std::uint32_t id, Entry& e);
    // Drops the empty cells and works out the populated range again.
    void DropEmptyCells();

    float _cellSize;
    int _maxCellsPerEntry;
    std::vector<Entry> _entries;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> _cells;
    std::vector<std::uint32_t> _large;
    std::size_t _count = 0;
    std::size_t _emptyCells = 0;
    std::uint32_t _stamp = 0;
    // Cells populated since the empty ones were last let go: a query wider than the level (a
    // narrow shaft) skips the rest.
    CellRange _used;
};

template <typename Visit>
void UniformGrid::Query(const glm::vec2& min, const glm::vec2& max, Visit&& visit) {
    if (++_stamp == 0) { // wrapped: no entry may keep a stamp that looks current
        for (Entry& e : _entries) e.Stamp = 0;
        _stamp = 1;
    }
    for (const std::uint32_t id : _large) visit(id);
    auto consider = [&](std::uint32_t id) {
        Entry& e = _entries[id];
        if (e.Stamp == _stamp) return;
        e.Stamp = _stamp;
        visit(id);
    };
    CellRange r = RangeOf(min, max);
    r.MinX = std::max(r.MinX, _used.MinX);
    r.MinY = std::max(r.MinY, _used.MinY);
    r.MaxX = std::min(r.MaxX, _used.MaxX);
    r.MaxY = std::min(r.MaxY, _used.MaxY);
    if (r.Empty()) return;
    if (r.Count() > static_cast<long long>(_cells.size())) {
        // More cells asked for than exist: walking the cells that exist is cheaper.
        for (auto& [key, ids] : _cells)
            for (const std::uint32_t id : ids) consider(id);
        return;
    }
    for (int y = r.MinY; y <= r.MaxY; ++y) {
        for (int x = r.MinX; x <= r.MaxX; ++x) {
            auto it = _cells.find(Key(x, y));
            if (it == _cells.end()) continue;
            for (const std::uint32_t id : it->second) consider(id);
        }
    }
}

} // namespace engine
